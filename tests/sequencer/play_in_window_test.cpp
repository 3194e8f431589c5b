// Play composed into the window: start-up, the commands that return it to
// idle, panic, part selection and the input handler.

#include <gtest/gtest.h>

#include "sequencer/manual_timer.h"
#include "shell/velto_window.h"
#include "support/memory_platform.h"

namespace velto::test {
namespace {

class PlayInWindowTest : public ::testing::Test {
protected:
    // The host and the timers are declared before the window that is given them, so they exist
    // when it is built and are destroyed after it.
    MemoryPlatform host;
    ManualTimer timer, watch;
    VeltoWindow form{host.platform(), PlayServices{&timer, &watch, nullptr, {}}};
    Play& play = form.play;

    void SetUp() override {
        form.startUp();
        host.out.sent.clear();
    }
};

TEST_F(PlayInWindowTest, StartUpLeavesTheTablesFilledTheTimerIdleAndTheMenuTitled) {
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(timer.period(), 50);
    EXPECT_TRUE(watch.enabled());
    EXPECT_EQ(play.menu.caption(), "Sequencer");
    EXPECT_EQ(play.arpeggiator.direction.selected(), Arpeggiator::UpDown);
    EXPECT_EQ(play.arpeggiator.position, 1);
    EXPECT_EQ(play.sequencer.loopPoint, 7);
    // The rows are numbered from 1, one per part. Step 15 is the last of a row, and loop point 7
    // counts from 0, so eight steps play.
    for (int part = 1; part <= PartCount; ++part) {
        EXPECT_EQ(play.sequencer.rows[part].notes[15], 48);
        EXPECT_EQ(play.sequencer.rows[part].gates[0], 1);
        EXPECT_EQ(play.sequencer.rows[part].loopPoint, 7);
    }
    EXPECT_FALSE(play.sequencer.panel.visible());
    // The addresses are compared: the seventh entry of the menu bar must be Play's own menu
    // object.
    EXPECT_EQ(form.menuBar()[6], &play.menu);
}

TEST_F(PlayInWindowTest, TheFileMenusPreparationStopsARunAndEndsItsNote) {
    play.transport.runSeq.click();
    // This tick starts a note on part 0, so the part change below has something to end.
    timer.tick();
    host.out.sent.clear();
    form.programmer.partSelect.setValue(2);
    EXPECT_EQ(host.out.take(), (std::vector<std::string>{"B0 7B 00", "B0 7B 00"}))
        << "the selection's own, then Play's for the note it began there";
    form.exitItem.click();  // Exit
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(play.transport.runSeq.caption(), "START");
    EXPECT_EQ(host.out.take(), (std::vector<std::string>{"B2 7B 00"})) << "the part left was ended when it was left";
}

TEST_F(PlayInWindowTest, PartSelectionBringsThePartsRowBack) {
    play.sequencer.steps[0].setValue(60);
    form.programmer.partSelect.setValue(1);
    // The step controls show one part at a time, so the 60 must be kept in the row of part 0 while
    // part 1 shows its untouched 48.
    EXPECT_EQ(play.sequencer.steps[0].value(), 48);
    form.programmer.partSelect.setValue(0);
    EXPECT_EQ(play.sequencer.steps[0].value(), 60);
}

TEST_F(PlayInWindowTest, TheInputReachesTheModuleOnTheCurrentPart) {
    form.programmer.partSelect.setValue(4);
    host.out.sent.clear();
    host.in.waiting.push_back({0x91, 60, 100});
    host.in.waiting.push_back({0x81, 60, 0});
    host.in.onMessage();
    // Both messages came in on channel nibble 1. The note-off must move to part 4 as well, or the
    // note begun there would not end.
    EXPECT_EQ(host.out.take(), (std::vector<std::string>{"94 3C 64", "84 3C 00"}));
}

TEST_F(PlayInWindowTest, PanicDropsWhatWaitsAndForgetsWhatSounded) {
    play.transport.startStop.click();
    // Leaves a note sounding at the moment of the panic.
    timer.tick();
    form.systemCommands.panicItem.click();
    host.out.sent.clear();
    play.transport.startStop.click();
    // A note still remembered from before the panic would show up here as further output.
    EXPECT_EQ(host.out.take(), (std::vector<std::string>{"B0 7B 00"}));
}

}  // namespace
}  // namespace velto::test
