// The library's dock in the window: View > Library shows it beside the
// panel, the search filters as the musician types, selecting a row hears
// it, and the dock comes back where it was left.
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "library/voice_library.h"
#include "midi/ui/window_thread.h"
#include "shell/ui/main_window.h"
#include "support/memory_platform.h"
#include "support/temp_folder.h"

namespace velto::test {
namespace {

// Returns a copy of init with its first ten bytes replaced by the name, padded with blanks or cut
// to ten characters, and byte 0x60 by the cutoff. "Warm Pad" is stored with two blanks after it.
// Equal arguments give equal images, so a test can rebuild a voice and compare it whole. init must
// be longer than 0x60 bytes.
Bytes namedVoice(const Bytes& init, const std::string& name, int cutoff) {
    Bytes image = init;
    const std::string padded = (name + "          ").substr(0, 10);
    std::copy(padded.begin(), padded.end(), image.begin());
    image[0x60] = std::uint8_t(cutoff);
    return image;
}

// Members are built in this order and destroyed in reverse: form needs host and path, and the
// window, which works on form, goes first.
class LibraryViewTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path = folder.file("library.sqlite");
    MemoryPlatform host;
    VeltoWindow form{withLibrary(host.platform(), path)};
    std::unique_ptr<ui::MainWindow> window;

    // Five voices from the start-up voice, each in its controls' ranges, put in as another Velto would.
    void SetUp() override {
        window = std::make_unique<ui::MainWindow>(form);
        form.startUp();
        LibraryState state;
        std::string reason;
        auto library = VoiceLibrary::open(path, state, reason);
        // Grows by 20 before each record, so the cutoffs run 20, 40, 60, 80, 100: "Deep Bass" is
        // stored with 60 and "Brass Hit" with 100, the values the selection test expects.
        int cutoff = 0;
        for (const char* name : {"Warm Pad", "Glass Bell", "Deep Bass", "Warm Str", "Brass Hit"})
            library->record(namedVoice(form.voice.initVoice, name, cutoff += 20), {}, {"received", "", 1, name, 0});
    }
    // Found by object name at each call, null if the window has no such child.
    QDockWidget* dock() const { return window->findChild<QDockWidget*>("LibraryDock"); }
    QTableView* table() const { return window->findChild<QTableView*>("LibraryTable"); }
    QLineEdit* search() const { return window->findChild<QLineEdit*>("LibrarySearch"); }
};

TEST_F(LibraryViewTest, ViewLibraryShowsTheDockBesideThePanelWithItsNamedSearchAndTable) {
    window->show();
    ASSERT_NE(dock(), nullptr);
    EXPECT_TRUE(dock()->isHidden());
    form.librarian.viewItem.click();
    EXPECT_TRUE(dock()->isVisible());
    EXPECT_EQ(window->dockWidgetArea(dock()), Qt::RightDockWidgetArea);
    EXPECT_TRUE(dock()->features() & QDockWidget::DockWidgetFloatable);
    EXPECT_EQ(search()->accessibleName(), "Search voices");
    EXPECT_EQ(table()->accessibleName(), "Voices");
    EXPECT_EQ(table()->model()->rowCount(), 5);
    // Matches "Warm Pad" and "Warm Str" whatever the case. The count is read right after the keys,
    // with no wait for the event loop.
    QTest::keyClicks(search(), "warm");
    EXPECT_EQ(table()->model()->rowCount(), 2);
    EXPECT_EQ(table()->model()->index(0, 0).data().toString(), "Warm Pad");
    search()->clear();
    auto* category = window->findChild<QComboBox*>("LibraryCategory");
    EXPECT_EQ(category->accessibleName(), "Category");
    form.librarian.viewItem.click();
    EXPECT_TRUE(dock()->isHidden());

    // Runs just when the variable is set. The dock was hidden above, so the click shows it again,
    // and the events are processed so that the layout takes the new size before the grab.
    if (const char* shot = std::getenv("VELTO_LIBRARY_SCREENSHOT")) {
        form.librarian.viewItem.click();
        window->resize(1700, 760);
        QApplication::processEvents();
        window->grab().save(shot);
    }
}

TEST_F(LibraryViewTest, SelectingARowLoadsThatVoiceIntoTheEditedSlotAndTheArrowKeyTheNext) {
    window->show();
    form.librarian.viewItem.click();
    table()->setFocus();
    table()->selectRow(0);  // sorted by name: Brass Hit first
    // Comparing the whole image checks the name and the cutoff at once; 100 belongs to the fifth
    // voice recorded, so the table's order is not the order of recording.
    EXPECT_EQ(form.voice.currentVoice, namedVoice(form.voice.initVoice, "Brass Hit", 100));
    QTest::keyClick(table(), Qt::Key_Down);
    EXPECT_EQ(form.voice.currentVoice, namedVoice(form.voice.initVoice, "Deep Bass", 60));
    EXPECT_EQ(form.programmer.renameBox.text(), "Deep Bass");
}

TEST_F(LibraryViewTest, TheRowsReadOffTheWindowThreadComeWithTheSearchTypedMeanwhile) {
    Platform platform = withLibrary(host.platform(), path);
    // Must be set before the VeltoWindow below is built from this platform. Results are then
    // posted through qApp, so they arrive when its event loop runs.
    platform.toWindowThread = windowThreadPoster(qApp);
    VeltoWindow threaded{platform};
    ui::MainWindow second(threaded);
    second.show();
    threaded.librarian.viewItem.click();
    auto* status = second.findChild<QLabel*>("LibraryStatus");
    auto* rows = second.findChild<QTableView*>("LibraryTable");
    ASSERT_TRUE(status && rows);
    EXPECT_EQ(status->toolTip(), "Loading 5 voices\u2026");  // the rows come through the event loop
    EXPECT_EQ(rows->model()->rowCount(), 0);
    QTest::keyClicks(second.findChild<QLineEdit*>("LibrarySearch"), "warm");
    // Turns the event loop until the rows are in. Two rows, not five, show that the text typed
    // during loading is applied to rows that arrive after it.
    QTRY_COMPARE(rows->model()->rowCount(), 2);
    EXPECT_EQ(rows->model()->index(0, 0).data().toString(), "Warm Pad");
    EXPECT_EQ(status->toolTip(), "2 voices of 5");
}

TEST_F(LibraryViewTest, TheDockComesBackWhereItWasLeft) {
    window->show();
    form.librarian.viewItem.click();
    window->close();
    // The state is written to host's in-memory settings as the window closes. The second window
    // below is built on the same host, which is how it finds them.
    ASSERT_TRUE(host.settings.values.count({"Velto", "Library", "WindowState"}));
    VeltoWindow again{withLibrary(host.platform(), path)};
    ui::MainWindow second(again);
    auto* secondDock = second.findChild<QDockWidget*>("LibraryDock");
    // This window is never shown, so isVisible() would be false wherever the dock was left;
    // isHidden() tells whether the dock itself is hidden.
    EXPECT_FALSE(secondDock->isHidden());
    EXPECT_TRUE(again.librarian.dock.visible());
    EXPECT_TRUE(again.librarian.viewItem.checked());
}

}  // namespace
}  // namespace velto::test
