// MIDI learn as the window offers it: the knob's context menu, also to
// assistive technology, and the learned controllers in Midi > Setup.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "editor/ui/knob_name.h"
#include "support/window_fixture.h"
#include "widgets/knob_widget.h"

namespace velto {
namespace {

using MidiLearnView = test::WindowFixture;

// Follows one binding from learning to forgetting through the knob's accessible actions, and
// checks in between that both ways of opening the menu show the same entries.
TEST_F(MidiLearnView, TheKnobsMenuAndEachOfItsEntriesAreAccessibleActions) {
    auto* knob = window.findChild<ui::KnobWidget*>(ui::knobObjectName(KnobId::FilterCutoff));
    ASSERT_NE(knob, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(knob);
    ASSERT_NE(accessible, nullptr);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr);
    const QStringList names = actions->actionNames();
    EXPECT_TRUE(names.contains(QAccessibleActionInterface::showMenuAction()));
    EXPECT_TRUE(names.contains("Learn MIDI Controller"));
    EXPECT_TRUE(names.contains("Forget Controller"));

    actions->doAction("Learn MIDI Controller");
    // A control change on the first channel, controller 74, value 127. It is queued first because
    // onMessage only announces it. drives() counts channels from 0, and gives an empty text when
    // nothing is bound.
    host.in.waiting.push_back({0xB0, 74, 127});
    host.in.onMessage();
    EXPECT_EQ(form.voicePanel.midiLearn.drives(0, 74), "Filter CUTOFF");

    // The context-menu key and the show-menu action open the same entries, Forget now enabled.
    const auto menuShown = [](const std::function<void()>& open) {
        // The timer starts before open() is called, because a menu may run its own event loop and
        // not return until closed. The timer then fires inside that loop, reads the entries and
        // closes the menu.
        QStringList shown;
        QTimer watch;  // reads and closes the menu once it is open
        QObject::connect(&watch, &QTimer::timeout, [&shown, &watch] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // No menu is up yet, so the timer tries again 5 ms later.
            if (!menu) return;
            for (QAction* action : menu->actions())
                shown << action->text().remove('&') + (action->isEnabled() ? "" : " (off)");
            watch.stop();
            menu->close();
        });
        watch.start(5);
        open();
        // If open() returns before the menu was read, this waits up to 50 times 10 ms. A menu that
        // never appears leaves the list empty, and the comparison fails.
        for (int i = 0; i < 50 && watch.isActive(); ++i) QTest::qWait(10);
        return shown;
    };
    // Neither entry carries " (off)", so a disabled Forget Controller would fail the comparison.
    const QStringList entries{"Learn MIDI Controller", "Forget Controller"};
    EXPECT_EQ(menuShown([knob] {
                  const QPoint centre = knob->rect().center();
                  QContextMenuEvent key(QContextMenuEvent::Keyboard, centre, knob->mapToGlobal(centre));
                  QApplication::sendEvent(knob, &key);
              }),
              entries);
    EXPECT_EQ(menuShown([actions] {
                  actions->doAction(QAccessibleActionInterface::showMenuAction());
                  QApplication::processEvents();
              }),
              entries);

    actions->doAction("Forget Controller");
    EXPECT_EQ(form.voicePanel.midiLearn.drives(0, 74), "");
}

TEST_F(MidiLearnView, SetupListsTheLearnedControllersWithForget) {
    MidiLearn& learn = form.voicePanel.midiLearn;
    learn.learn(KnobId::Volume);
    // Status 0xB1 is channel index 1, which the list shows as channel 2, while drives() below
    // takes the 1. The value 0 is enough to bind the controller.
    host.in.waiting.push_back({0xB1, 7, 0});
    host.in.onMessage();
    form.midiSetup.setupItem.click();
    auto* list = window.findChild<QComboBox*>("LearnedControllers");
    auto* forget = window.findChild<QPushButton*>("ForgetController");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(forget, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0), "Output VOLUME: CC 7, channel 2");
    // Forget acts on the list's current entry; both the list and the binding behind it must then
    // be empty.
    list->setCurrentIndex(0);
    forget->click();
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(learn.drives(1, 7), "");
}

}  // namespace
}  // namespace velto
