/*
 * Checks the main window from its menu bar to its status bar, on a MIDI platform held in memory.
 * The tests act on the fixture's window as a user would, drive the model behind it through form,
 * and read what reached the port from host. Menu captions are compared as whole ordered lists,
 * mnemonics included, so a moved, added or renamed entry fails. The closed-output test builds a
 * platform and window of its own, because its port has to refuse before start-up.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/ui/main_window.h"
#include "support/window_fixture.h"

namespace velto {
namespace {

// Keeps the '&' of each text, so a comparison covers the mnemonics too. Submenus count by their
// own caption; their entries are not followed.
QStringList captions(const QList<QAction*>& actions) {
    QStringList texts;
    for (QAction* a : actions)
        if (!a->isSeparator()) texts << a->text();
    return texts;
}

// Callers give the title without its mnemonic, "Setup" for "Se&tup", and check the result for null
// before using it.
QMenu* menuNamed(QMenuBar* bar, const QString& title) { return test::submenu(bar->actions(), title); }

using WindowTest = test::WindowFixture;

TEST_F(WindowTest, BuildsWithItsCaptionAndEveryMenu) {
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Velto Editor");
    QMenuBar* bar = window.menuBar();
    // Each caption with its mnemonic: the first free initial, else the first free letter.
    EXPECT_EQ(captions(bar->actions()),
              (QStringList{"&File", "E&dit", "&Midi", "&Utilities", "&System", "&Effects", "Se&quencer", "S&caling",
                           "E&xplore", "Se&tup", "&View", "&Help"}));
    // In File, "Save Voice as SysEx" finds S taken by "Load SysEx" and V by "Load Variation", so
    // it gets the a of "as". "Exit" finds E taken by "Export" and falls back to its x.
    const std::pair<const char*, QStringList> menus[] = {
        {"File",
         {"&Load Preset", "Load &QS300 Bank", "Load &Reverb", "Load &Chorus", "Load &Variation", "Load &SysEx",
          "Save Voice &as SysEx\u2026", "Save &Bank\u2026", "&Export Song Set-up\u2026", "&Import to Library\u2026",
          "E&xit"}},
        {"Midi", {"&Setup", "Send &Bank to Module", "&Reset Midi - Panic!"}},
        {"Utilities", {"&Reset Amp EG", "Reset &Filter EG", "Reset &Pitch EG", "&Initialize Element1"}},
        {"System", {"&XG System On", "&Parameter Reset", "&Velto Mode"}},
        {"Sequencer",
         {"&Show", "&Clear Steps", "&Octaves Up", "Octaves &Down", "Octaves &UpDown", "&Pentatonic", "&Gates On",
          "Gates &Alternate", "Ga&tes Off"}},
        {"View", {"&MIDI Monitor", "Multi &Part", "&Drum Setup", "&Library"}},
        {"Help", {"&Contents", "&About"}},
    };
    for (const auto& [title, items] : menus) {
        QMenu* menu = menuNamed(bar, title);
        ASSERT_NE(menu, nullptr) << title;
        EXPECT_EQ(captions(menu->actions()), items) << title;
    }
    // Checked apart from the table above because its entries sit one level deeper, in the submenu
    // of its first action.
    QMenu* setup = menuNamed(bar, "Setup");
    ASSERT_NE(setup, nullptr);
    QMenu* style = setup->actions().front()->menu();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(setup->actions().front()->text(), "&Knob Style");
    EXPECT_EQ(captions(style->actions()), (QStringList{"&Normal", "&Raised", "&Lowered", "&Textured"}));
    QMenu* effects = menuNamed(bar, "Effects");
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(captions(effects->actions()),
              (QStringList{"&SystemFX", "&InsertionFX", "&Reverb Presets", "&Chorus Presets", "&Variation Presets"}));
    // A numbered series takes its mnemonics from the numbers while they are single keys.
    QStringList parts;
    for (int n = 1; n <= 16; ++n) parts << (n < 10 ? QString("Part &%1") : QString("Part %1")).arg(n);
    // Index 1 is InsertionFX, which relies on the order checked just above.
    EXPECT_EQ(captions(effects->actions()[1]->menu()->actions()), parts);
    for (QAction* a : effects->actions()) {
        // The mnemonic of these captions stands at their first letter, so "Presets" at the end
        // matches without removing the '&'.
        if (a->menu() && a->text().endsWith("Presets")) {
            EXPECT_EQ(captions(a->menu()->actions()), QStringList(10, "empty"))
                << a->text().toStdString();  // repeated: no mnemonic
        }
    }
}

TEST_F(WindowTest, XgSystemOnFromTheMenuReachesThePortAndChecksTheItem) {
    QMenu* system = menuNamed(window.menuBar(), "System");
    ASSERT_NE(system, nullptr);
    QAction* on = system->actions().front();
    on->trigger();
    // A count of one means that the trigger sent a single message and that nothing from start-up
    // is left in the list.
    ASSERT_EQ(host.out.sent.size(), 1u);
    EXPECT_EQ(hexText(host.out.sent[0]), "F0 43 10 4C 00 00 7E 00 F7");
    EXPECT_TRUE(on->isChecked());
}

TEST_F(WindowTest, ClosingTheWindowClosesTheOutput) {
    window.close();
    EXPECT_FALSE(host.out.isOpen());
    // The close has to be the last thing done to the port, with no message after it.
    EXPECT_EQ(host.out.actions.back(), "close");
}

TEST_F(WindowTest, StatusBarSaysWhyTheOutputIsClosed) {
    test::MemoryPlatform failing;
    failing.out.devices = {"Velto Out", "Synth A"};  // a MIDI system, but its port will not open
    failing.out.failOpen = true;
    VeltoWindow other(failing.platform());
    ui::MainWindow otherWindow(other);
    other.startUp();
    bool shown = false;
    // Searches the text of each label in the status bar, since the test depends on part of the
    // message and not on which label carries it.
    for (QLabel* label : otherWindow.statusBar()->findChildren<QLabel*>())
        shown = shown || label->text().contains("stays closed");
    EXPECT_TRUE(shown);
}

// The status bar shows the window's progress: the caption and a bar that
// counts, Cancel only for work that can stop, and nothing once it ends.
TEST_F(WindowTest, StatusBarShowsTheProgressOfLongWork) {
    // isVisible() is true just when the parents are shown as well, so the checks below need the
    // window on show.
    window.show();
    auto* view = window.statusBar()->findChild<QWidget*>("Progress");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible());
    int looks = 0, cancels = 0;
    // In order: the caption, the total, the unit named in the bar's text, the callback that asks
    // for progress, and the one Cancel runs.
    form.sending.start({"Loading 1", 32, "voices sent", [&] { ++looks; }, [&] { ++cancels; }});
    auto* bar = view->findChild<QProgressBar*>("ProgressBar");
    auto* cancel = view->findChild<QPushButton*>("ProgressCancel");
    auto* caption = view->findChild<QLabel*>("ProgressCaption");
    ASSERT_TRUE(bar && cancel && caption);
    EXPECT_TRUE(view->isVisible());
    form.sending.advance(4, "Loading 5");
    EXPECT_EQ(caption->text(), "Loading 5");
    EXPECT_EQ(bar->value(), 4);
    EXPECT_EQ(bar->maximum(), 32);
    // Made of the value, the maximum and the unit given to start: 4, 32 and "voices sent".
    EXPECT_EQ(bar->text(), "4 of 32 voices sent");
    EXPECT_EQ(bar->accessibleName(), "Progress");
    EXPECT_TRUE(cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    // The event loop has to run for this callback to come, so the check waits for it instead of
    // reading the count at once.
    QTRY_VERIFY(looks > 0);  // it asks the work how far it is while it shows
    form.sending.end();
    EXPECT_FALSE(view->isVisible());

    // The same view serves the next piece of work. With an empty cancel callback its button is
    // hidden, though it was visible for the work before.
    form.sending.start({"Loading 1", 32, "voices sent", {}, {}});
    EXPECT_FALSE(cancel->isVisible());
}

}  // namespace
}  // namespace velto
