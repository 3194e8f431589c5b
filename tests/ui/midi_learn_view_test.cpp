// MIDI learn as the window offers it: the knob's context menu, also to
// assistive technology, and the learned controllers in Midi > Setup.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "editor/ui/knob_name.h"
#include "support/window_fixture.h"
#include "widgets/knob_widget.h"

namespace velto {
namespace {

using MidiLearnView = test::WindowFixture;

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
    host.in.waiting.push_back({0xB0, 74, 127});
    host.in.onMessage();
    EXPECT_EQ(form.voicePanel.midiLearn.drives(0, 74), "Filter CUTOFF");

    // The context-menu key shows the same entries, Forget now enabled.
    QStringList shown;
    QTimer::singleShot(0, [&shown] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions()) shown << action->text().remove('&') + (action->isEnabled() ? "" : " (off)");
        menu->close();
    });
    QContextMenuEvent key(QContextMenuEvent::Keyboard, knob->rect().center());
    QApplication::sendEvent(knob, &key);
    EXPECT_EQ(shown, (QStringList{"Learn MIDI Controller", "Forget Controller"}));

    actions->doAction("Forget Controller");
    EXPECT_EQ(form.voicePanel.midiLearn.drives(0, 74), "");
}

TEST_F(MidiLearnView, SetupListsTheLearnedControllersWithForget) {
    MidiLearn& learn = form.voicePanel.midiLearn;
    learn.learn(KnobId::Volume);
    host.in.waiting.push_back({0xB1, 7, 0});
    host.in.onMessage();
    auto* list = window.findChild<QComboBox*>("LearnedControllers");
    auto* forget = window.findChild<QPushButton*>("ForgetController");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(forget, nullptr);
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0), "Output VOLUME: controller 7 on channel 2");
    list->setCurrentIndex(0);
    forget->click();
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(learn.drives(1, 7), "");
}

}  // namespace
}  // namespace velto
