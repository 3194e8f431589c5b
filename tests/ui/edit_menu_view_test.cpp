// The Edit menu and COMPARE on the offscreen platform, driven by real events.
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include "editor/ui/knob_name.h"
#include "support/window_fixture.h"
#include "widgets/knob_widget.h"

namespace velto {
namespace {

constexpr KnobId AmpLevel2 = KnobId::AmpEgLevel2;  // 0x89, 0 to 127

class EditMenuTest : public test::WindowFixture {
protected:
    // Both references reach into the fixture's form, so a test can compare what the widgets show
    // with what the model holds.
    EditHistory& history = form.editHistory;
    KnobControl& level2 = form.voicePanel.boundKnobs.at(AmpLevel2);

    QMenu* editMenu() { return test::submenu(window.menuBar()->actions(), "Edit"); }
    // Counts the entries without separators, so Undo, Redo and Compare are 0, 1 and 2. An index
    // past the end gives a null pointer.
    QAction* item(int index) {
        QList<QAction*> items;
        for (QAction* a : editMenu()->actions())
            if (!a->isSeparator()) items << a;
        return items.value(index);
    }
    ui::KnobWidget* knob(KnobId id) { return window.findChild<ui::KnobWidget*>(ui::knobObjectName(id)); }
};

TEST_F(EditMenuTest, ReadsUndoRedoAndCompareWithTheStandardShortcuts) {
    ASSERT_NE(editMenu(), nullptr);
    QStringList texts;
    for (int i = 0; i < 3; ++i) texts << item(i)->text();
    EXPECT_EQ(texts, (QStringList{"&Undo", "&Redo", "&Compare"}));
    EXPECT_EQ(item(0)->shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(item(1)->shortcut(), QKeySequence(QKeySequence::Redo));
    EXPECT_FALSE(item(0)->isEnabled());
    EXPECT_FALSE(item(1)->isEnabled());
    EXPECT_TRUE(item(2)->isEnabled());
}

// Every value the drag passes through is one step: one undo takes it all back.
TEST_F(EditMenuTest, AMouseDragOnAKnobIsUndoneAsOneStep) {
    // The start value is read rather than written, since setting it here could add an undo step of
    // its own.
    const int before = level2.value();
    ui::KnobWidget* widget = knob(AmpLevel2);
    ASSERT_NE(widget, nullptr);
    const QPoint centre = widget->rect().center();
    QTest::mousePress(widget, Qt::LeftButton, {}, centre);
    // Ten moves of 4 pixels each, downwards, which turns the knob down through several values
    // before the release.
    for (int dy = 4; dy <= 40; dy += 4) QTest::mouseMove(widget, centre + QPoint(0, dy));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, centre + QPoint(0, 40));
    const int after = level2.value();
    // A drop of more than 5 shows that the drag passed through several values, without which the
    // single undo step below would prove little.
    ASSERT_LT(after, before - 5);
    EXPECT_EQ(history.undoCount(), 1u);
    EXPECT_EQ(item(0)->text(), "&Undo AMPLIFIER EG LEVEL2");
    EXPECT_TRUE(item(0)->isEnabled());

    // Drops the messages the drag sent, so that the count below covers the undo alone.
    host.out.sent.clear();
    item(0)->trigger();
    EXPECT_EQ(level2.value(), before);
    EXPECT_EQ(form.voice.currentVoice[0x89], before);
    ASSERT_EQ(host.out.sent.size(), 1u);
    // Nine bytes stand ahead of the voice bytes and one follows them. Voice bytes 0 to 0x89 are
    // 0x8A, or 138, which makes 148 in all, and the byte at 9 + 0x89 is the last voice byte.
    EXPECT_EQ(host.out.sent.back().size(), 10u + 0x8A);  // the edit ending at 0x89
    EXPECT_EQ(host.out.sent.back()[9 + 0x89], before);
    EXPECT_EQ(item(0)->text(), "&Undo");
    EXPECT_FALSE(item(0)->isEnabled());
    EXPECT_EQ(item(1)->text(), "&Redo AMPLIFIER EG LEVEL2");

    item(1)->trigger();
    EXPECT_EQ(level2.value(), after);
}

// Wheel notches that follow each other make one run, one step.
TEST_F(EditMenuTest, ARunOfWheelTurnsIsOneStep) {
    ui::KnobWidget* widget = knob(AmpLevel2);
    const int before = level2.value();
    const QPointF at = widget->rect().center();
    for (int notch = 0; notch < 3; ++notch) {
        // Shift makes a notch one unit, so three notches down lower the value by exactly 3.
        QWheelEvent wheel(at, widget->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::ShiftModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    }
    ASSERT_EQ(level2.value(), before - 3);
    EXPECT_EQ(item(0)->text(), "&Undo AMPLIFIER EG LEVEL2");
    history.undo();
    EXPECT_EQ(level2.value(), before);
    // Undo greyed out after a single undo shows that no notch was left behind as a step of its
    // own.
    EXPECT_FALSE(item(0)->isEnabled());
}

TEST_F(EditMenuTest, CompareOnTheStripAndInTheMenuGoDownAndUpTogether) {
    auto* button = window.findChild<QPushButton*>("Compare");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "COMPARE");
    // An edit away from the start-up value, so that the two sides of the comparison differ: 63
    // while COMPARE is down, 20 once it is up again.
    level2.setValue(20);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(history.compare.down());
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(item(2)->isChecked());
    EXPECT_EQ(level2.value(), 63);  // the start-up voice's LEVEL2
    // Released from the menu although it was pressed on the strip, to show that both work the same
    // state.
    item(2)->trigger();
    EXPECT_FALSE(history.compare.down());
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(level2.value(), 20);
}

}  // namespace
}  // namespace velto
