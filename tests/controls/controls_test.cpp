/*
 * Checks the rules of the control models: which values and indexes they accept, and when they
 * raise their callbacks or notify their listeners. The controls are driven directly, and counters
 * or lists captured by the callbacks record what was raised and in which order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "controls/controls.h"

namespace velto {
namespace {

struct KnobCase {
    int min, max;
    double written;
    int held;
};

// A tie goes to the even neighbour: 63.5 gives 64, but 62.5 gives 62, where rounding half up would
// give 63. A knob from 63 to 0 is limited by the same two ends, so 70 gives 63 and -1 gives 0.
// 1e300 and infinity fit no int, so the limit has to be applied before the conversion.
TEST(KnobControl, RoundsHalfToEvenAndHoldsWithinEitherEnd) {
    const KnobCase cases[] = {
        {0, 127, 63.5, 64},   {0, 127, 62.5, 62},  {0, 127, -3, 0},
        {0, 127, 500, 127},   {63, 0, 70, 63},     {63, 0, -1, 0},
        {0, 127, 1e300, 127}, {0, 127, -1e300, 0}, {0, 127, std::numeric_limits<double>::infinity(), 127},
    };
    for (const auto& c : cases) {
        KnobControl knob(c.min, c.max, 10);
        knob.setValue(c.written);
        EXPECT_EQ(knob.value(), c.held) << c.min << ".." << c.max << " <- " << c.written;
    }
}

// NaN compares false with both ends, so an ordinary limit would let it through; it has to be
// turned away in both setters.
TEST(KnobControl, NotANumberLeavesTheValueAndRaisesNothing) {
    KnobControl knob(0, 127, 40);
    int changes = 0;
    knob.onChange = [&] { ++changes; };
    knob.setValue(std::nan(""));
    knob.setTravel(std::nan(""));
    EXPECT_EQ(knob.value(), 40);
    EXPECT_EQ(changes, 0);
}

TEST(OptionGroup, AnIndexOutsideTheGroupIsIgnored) {
    OptionGroup group({"1", "2"}, 0);
    std::vector<int> clicked;
    group.onClick = [&](int index) { clicked.push_back(index); };
    // Two options have indexes 0 and 1, so 2 is the first one past the end. Only the valid
    // select() may reach onClick.
    group.select(2);
    group.select(-1);
    group.select(1);
    EXPECT_EQ(group.selected(), 1);
    EXPECT_EQ(clicked, std::vector<int>{1});
}

// A list that shows what another control chose: no Click, and its view hears
// of it only when something changed; a selection past the entries is none.
TEST(ListControl, ShowingEntriesRunsNoClickAndNotifiesOnlyAChange) {
    ListControl list;
    int clicks = 0, notes = 0;
    list.onClick = [&] { ++clicks; };
    list.observe([&] { ++notes; });
    list.show({"1 Pad", "2 Bass"}, 1);
    list.show({"1 Pad", "2 Bass"}, 1);
    EXPECT_EQ(list.text(), "2 Bass");
    EXPECT_EQ(notes, 1);
    // Entries and selection both change here, yet the view is told once.
    list.show({"1 Pad"}, 4);
    EXPECT_EQ(list.selected(), -1);
    EXPECT_EQ(notes, 2);
    EXPECT_EQ(clicks, 0);
}

TEST(Observed, AListenerMayCancelAnotherOrAddOneWhileNotified) {
    Label label;
    std::vector<int> ran;
    Observed::Subscription second;
    label.observe([&] {
        // The first listener changes the list of listeners while that list is being run. At the
        // second change it cancels `second` again, which must do no harm, and adds one more
        // listener that has to wait in turn.
        ran.push_back(1);
        second.cancel();
        label.observe([&] { ran.push_back(3); });
    });
    second = label.observe([&] { ran.push_back(2); });
    label.setCaption("a");
    EXPECT_EQ(ran, std::vector<int>{1});  // 2 was cancelled, 3 came after the start
    ran.clear();
    label.setCaption("b");
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));  // the 3 added meanwhile waits for the next change
}

TEST(Observed, CancellingAfterTheModelHasGoneIsHarmlessAndCopiesDoNotShareListeners) {
    // Declared outside the block so that it outlives the label it came from.
    Observed::Subscription subscription;
    int runs = 0;
    {
        auto label = std::make_unique<Label>();
        subscription = label->observe([&] { ++runs; });
        // The copy starts without the original's listener, so its own change leaves `runs` at 0.
        Label copy = *label;
        copy.setCaption("copy");
        EXPECT_EQ(runs, 0);
        label->setCaption("x");
        EXPECT_EQ(runs, 1);
    }
    subscription.cancel();  // the model is gone: nothing to reach
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace velto
