/*
 * Sends wheel and key events to a knob and a drop-down list, each built over its own bare model,
 * and reads the outcome from that model. The wheel helper delivers its event synchronously at the
 * widget's centre, so an expectation can follow at once.
 */
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "widgets/bind.h"
#include "widgets/knob_widget.h"

namespace velto {
namespace {

void wheel(QWidget& target, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF at(target.width() / 2.0, target.height() / 2.0);
    QWheelEvent event(at, target.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &event);
}

TEST(KnobWidgetWheel, WholeNotchesTurnAHundredthOfTheTravelAndFineStepsAddUp) {
    // A hundredth of 7150 is 71.5 and the step taken is 71, so two whole notches give 142, not
    // 143.
    KnobControl model(0, 7150, 0);
    ui::KnobWidget knob(model);
    knob.resize(40, 40);
    wheel(knob, 120);
    EXPECT_EQ(model.value(), 71);
    wheel(knob, 40);
    wheel(knob, 40);
    EXPECT_EQ(model.value(), 71);
    wheel(knob, 40);  // the third third of a notch
    EXPECT_EQ(model.value(), 142);
    wheel(knob, -120, Qt::ShiftModifier);
    EXPECT_EQ(model.value(), 141);
}

TEST(KnobWidgetWheel, AReversedKnobStillTurnsClockwiseUp) {
    // The bounds run from 63 down to 0, so clockwise lowers the number: 30 becomes 29, and Down
    // brings back 30.
    KnobControl model(63, 0, 30);  // an envelope rate
    ui::KnobWidget knob(model);
    knob.resize(40, 40);
    wheel(knob, 120);
    EXPECT_EQ(model.value(), 29);
    knob.setFocus();
    QTest::keyClick(&knob, Qt::Key_Down);
    EXPECT_EQ(model.value(), 30);
}

TEST(BoundList, TakesTheWheelOnlyWhenFocused) {
    ListControl model;
    for (const char* item : {"Hall1", "Hall2", "Room1"}) model.addItem(item);
    model.select(0);
    QWidget window;
    QComboBox* list = ui::boundList(model, &window);
    window.show();
    wheel(*list, -120);
    EXPECT_EQ(model.selected(), 0);
    list->setFocus();
    // Focus arrives through the event loop, not necessarily within setFocus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
    wheel(*list, -120);
    EXPECT_EQ(model.selected(), 1);
}

}  // namespace
}  // namespace velto
