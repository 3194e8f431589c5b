// Where the window opens: at a first start the panel as large as fits in
// about 80 % of the screen, later where it was left, on a screen that is there.
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <optional>

#include "sequencer/step_sequencer.h"
#include "shell/ui/main_window.h"
#include "support/memory_platform.h"

namespace velto {
namespace {

// The form has to be declared before the window that refers to it. It is started in the
// constructor's body, when both exist, so the window is there to follow the start-up.
struct Window {
    VeltoWindow form;
    ui::MainWindow window{form};
    explicit Window(test::MemoryPlatform& host) : form(host.platform()) { form.startUp(); }
};

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

class WindowPlaceTest : public ::testing::Test {
protected:
    test::MemoryPlatform host;
    std::optional<std::string> remembered() { return host.settings.read("Velto", "Window", "Place"); }
};

TEST_F(WindowPlaceTest, AFirstStartTakesTheLargestScaleThatFitsFourFifthsOfTheScreen) {
    Window w(host);
    const QRect screen = available(), opened = w.window.geometry();
    // The extra pixel allows for rounding, here and in the height.
    EXPECT_LE(opened.width(), screen.width() * 0.8 + 1);
    EXPECT_LE(opened.height(), screen.height() * 0.8 + 1);
    // The panel keeps its proportions, so only one direction can reach the limit. The larger of
    // the two ratios has to be close to 1, whichever it is.
    EXPECT_GE(std::max(opened.width() / (screen.width() * 0.8), opened.height() / (screen.height() * 0.8)), 0.99)
        << "as large as fits, one way or the other";
    EXPECT_LE((opened.center() - screen.center()).manhattanLength(), 2) << "in the middle";
    const ui::TwipsCanvas* canvas = w.window.canvas();
    EXPECT_NEAR(canvas->width(), canvas->logicalSize().width() * canvas->scale(), 1) << "no band beside the panel";
}

TEST_F(WindowPlaceTest, TheWindowComesBackWhereItWasLeftWithoutTheSequencersRoom) {
    const QRect left(40, 30, 700, 520);
    {
        Window w(host);
        // The place is stored as x, y, width and height, so this one is expected back as "40 30
        // 700 520".
        w.window.setGeometry(left);
        w.form.play.menuItems[0].click();  // the sequencer panel opens below: the window grows
        // The window is closed while it is taller than 520, so the height stored below shows that
        // the sequencer's share was taken off.
        EXPECT_GT(w.window.height(), left.height());
        w.window.close();
    }
    EXPECT_EQ(remembered(), "40 30 700 520");
    // The same host serves both windows, so its settings carry the place from one to the next.
    Window again(host);
    EXPECT_EQ(again.window.geometry(), left);
}

TEST_F(WindowPlaceTest, APlaceOnAScreenThatIsGoneOpensOnTheScreen) {
    // Has to be set before the window is built, which reads it on opening. The size fits the
    // screen and is kept; only the position has to change.
    host.settings.values[{"Velto", "Window", "Place"}] = "5000 -3000 640 500";
    Window w(host);
    EXPECT_TRUE(available().contains(w.window.geometry()));
    EXPECT_EQ(w.window.size(), QSize(640, 500));
}

}  // namespace
}  // namespace velto
