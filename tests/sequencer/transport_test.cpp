/*
 * Clicks the transport's buttons and raises timer ticks by hand, then compares captions, timer and
 * MIDI bytes with the expected ones. Time moves only when a test moves it. The record of sent
 * bytes is shared by the steps of a test, and out.take() hands it over and empties it, so
 * leftovers have to be taken or cleared before the step being checked. TickGrid is tested alone
 * for its deadline sums. The last fixture gives Play a timed sender: there the notes of a tick go
 * to that sender with their deadline, while All Notes Off still goes straight to the output.
 */
#include <gtest/gtest.h>

#include "play_fixture.h"
#include "sequencer/tick_grid.h"

namespace velto::test {
namespace {

using namespace std::chrono_literals;

class TransportTest : public PlayTest {
protected:
    // timer, StartStop, ArpRun, RunSEQ, as the state table reads them.
    std::string state() const {
        return std::string(timer.enabled() ? "running" : "idle") + " " + transport.startStop.caption() + " " +
               transport.arpRun.caption() + " " + transport.runSeq.caption();
    }
};

struct Step {
    const char* action;
    const char* state;  // after the action
    const char* menu;   // the menu's title after it
};

TEST_F(TransportTest, TheButtonsAndTheModeSwitchFollowTheStateTable) {
    const std::map<std::string, std::function<void()>> actions = {
        {"StartStop", [&] { transport.startStop.click(); }},
        {"ArpRun", [&] { transport.arpRun.click(); }},
        {"RunSEQ", [&] { transport.runSeq.click(); }},
        {"Sequencer", [&] { transport.seqSelect.select(Transport::SequencerMode); }},
        {"Arpeggiator", [&] { transport.seqSelect.select(Transport::ArpeggiatorMode); }},
        {"toIdle", [&] { play.toIdle(); }},
    };
    // The rows are one continuous session: each starts from the state the row before it left, so
    // moving or removing a row changes what the later ones must expect.
    const Step steps[] = {
        {"ArpRun", "idle START START START", "Sequencer"},  // the arpeggiator's button is not the sequencer's
        {"StartStop", "running STOP START STOP", "Sequencer"},
        {"StartStop", "idle START START START", "Sequencer"},
        {"RunSEQ", "running STOP START STOP", "Sequencer"},
        {"Arpeggiator", "idle START START START", "Arpeggiator"},  // a mode switch while running
        {"StartStop", "idle START START START", "Arpeggiator"},
        {"ArpRun", "running START STOP STOP", "Arpeggiator"},
        {"RunSEQ", "idle START START START", "Arpeggiator"},
        {"RunSEQ", "running START STOP STOP", "Arpeggiator"},
        {"Sequencer", "idle START START START", "Sequencer"},
        {"RunSEQ", "running STOP START STOP", "Sequencer"},
        {"toIdle", "idle START START START", "Sequencer"},
    };
    for (const Step& step : steps) {
        // at() throws for an action the map does not have, so a mistyped row fails the test and is
        // not skipped.
        actions.at(step.action)();
        EXPECT_EQ(state(), step.state) << step.action;
        EXPECT_EQ(play.menu.caption(), step.menu) << step.action;
        // Items 2 to 9 are usable in sequencer mode only, while item 0 stays enabled in both
        // modes.
        for (int item = 2; item <= 9; ++item)
            EXPECT_EQ(play.menuItems[item].enabled(), std::string(step.menu) == "Sequencer") << step.action;
        EXPECT_TRUE(play.menuItems[0].enabled());
    }
}

// Ticks missed behind a busy window keep the halves on the grid: the tick
// raised after them plays the half its place calls for, and a note whose off
// half was missed ends before the next one starts.
TEST_F(TransportTest, TicksMissedBehindABusyWindowKeepTheHalvesOnTheGrid) {
    // In hex these are 3C, 3E, 40, 41 and 43. The sixth step keeps its value of 48, which is the
    // 30 in the last row.
    const int notes[] = {60, 62, 64, 65, 67};
    for (int step = 0; step < 5; ++step) seq.steps[step].setValue(notes[step]);
    out.take();
    transport.startStop.click();
    // Halves count from 0: even ones start step half/2, odd ones end it. Missing 1 after half 0
    // skips half 1, so half 2 sends the late off of 3C and then 3E. Missing 2 after half 3 skips
    // both halves of step 2, and half 6 plays step 3, 41; the off for 40 goes out although its on
    // was missed.
    const struct {
        int missed;
        Sent sent;
    } ticks[] = {
        {0, {"90 3C 7F"}}, {1, {"90 3C 00", "90 3E 7F"}},  // an off half missed: the note still ends
        {0, {"90 3E 00"}}, {2, {"90 40 00", "90 41 7F"}},  // a whole step missed: the pattern moves on with the grid
        {0, {"90 41 00"}}, {1, {"90 43 00"}},              // an on half missed: the next tick is an off half
        {0, {"90 30 7F"}},
    };
    for (const auto& tick : ticks) {
        timer.tick(tick.missed);
        EXPECT_EQ(out.take(), tick.sent) << "after missing " << tick.missed;
    }
}

TEST_F(TransportTest, StopsAndModeSwitchesEndTheNotesOnTheCurrentPart) {
    // The last action selects the mode that is already on, and it must still stop the run.
    const std::function<void()> stops[] = {
        [&] { transport.startStop.click(); },
        [&] { transport.runSeq.click(); },
        [&] { transport.seqSelect.select(Transport::ArpeggiatorMode); },
        [&] { transport.seqSelect.select(Transport::SequencerMode); },
    };
    for (const auto& stop : stops) {
        // The third stop leaves arpeggiator mode behind, where StartStop starts nothing, so each
        // round selects the sequencer again first.
        transport.seqSelect.select(Transport::SequencerMode);
        transport.startStop.click();
        ticks(1);
        // Drops the note's own start, leaving the stop's message alone in the record: controller
        // 7B, All Notes Off, exactly once.
        out.sent.clear();
        stop();
        EXPECT_FALSE(timer.enabled());
        EXPECT_EQ(out.take(), (Sent{"B0 7B 00"}));
    }
}

TEST_F(TransportTest, ANoteLeftOnAPartTheUserHasLeftIsEndedOnStopAndOnIdle) {
    transport.startStop.click();
    ticks(1);  // 90 30 7F on part 1
    // Parts count from 0, so 3 is part 4 and status B3. Writing the field without calling
    // partSelected() leaves the note sounding on part 1, and the stop has to end both parts, the
    // current one first.
    session.currentPart = 3;
    out.sent.clear();
    transport.startStop.click();
    EXPECT_EQ(out.take(), (Sent{"B3 7B 00", "B0 7B 00"}));

    transport.startStop.click();
    ticks(1);  // on part 4
    play.toIdle();
    // The record was not cleared after the tick, so the note's start comes first. The note began
    // on the current part, so one All Notes Off is enough.
    EXPECT_EQ(out.take(), (Sent{"93 30 7F", "B3 7B 00"}));
    play.toIdle();
    EXPECT_TRUE(out.sent.empty()) << "nothing sounds: nothing to end";
}

TEST_F(TransportTest, StartingTheArpeggiatorWithNoNotesPlaysNothingUntilOneIsCaptured) {
    transport.seqSelect.select(Transport::ArpeggiatorMode);
    transport.arpRun.click();
    out.sent.clear();
    ticks(5);
    EXPECT_TRUE(out.sent.empty());
    in.waiting.push_back({0x90, 60, 0x50});
    play.onInputMessage();
    ticks(2);
    // The five silent ticks count as halves too, so the sixth is an off half and sends 90 00 00
    // before any arpeggio note has started. The seventh plays 48 hex, 72, an octave above the
    // captured 60.
    EXPECT_EQ(out.take(), (Sent{"B0 7B 00", "90 3C 50", "90 00 00", "90 48 7F"}));
}

TEST_F(TransportTest, TheTempoSetsThePeriodFromTheNextTick) {
    EXPECT_EQ(timer.period(), 50);
    timer.now = TimePoint{} + 1s;
    transport.startStop.click();
    ticks(1);
    // deadline() is that of the tick just raised: the start at 1000 ms plus one period of 50.
    EXPECT_EQ(timer.deadline(), TimePoint{} + 1050ms);
    transport.tempo.setValue(20);
    ticks(1);
    EXPECT_EQ(timer.deadline(), TimePoint{} + 1100ms) << "this tick was due already";
    ticks(2);
    // The tick at 1100 ms was set with the old period; the two after it come 20 ms apart, at 1120
    // and 1140.
    EXPECT_EQ(timer.deadline(), TimePoint{} + 1140ms);
    EXPECT_EQ(timer.period(), 20);
}

TEST_F(TransportTest, StoringStopsARunAndAVoiceChangeRecaptionsOnlyWhenIdle) {
    transport.seqSelect.select(Transport::ArpeggiatorMode);
    transport.arpRun.click();
    play.voiceSelecting();
    EXPECT_EQ(state(), "running START STOP STOP");
    out.sent.clear();
    play.storing();
    EXPECT_EQ(state(), "idle START START START");
    EXPECT_EQ(arp.position, 1);
    // No tick was raised in this run, yet stopping it sends All Notes Off. Storing again when idle
    // sends nothing.
    EXPECT_EQ(out.take(), (Sent{"B0 7B 00"}));
    play.storing();
    EXPECT_TRUE(out.sent.empty());
}

TEST(TickGrid, DeadlinesStayOnTheGridAndMoveOnlyWithThePeriod) {
    TickGrid grid;
    const TimePoint start = TimePoint{} + 10s;
    grid.start(start, 20);
    EXPECT_EQ(grid.next(), start + 20ms);
    for (int i = 0; i < 1000; ++i) grid.advance();
    // The first deadline is at 20 ms and a thousand steps of 20 follow: 20 + 20000 = 20020.
    EXPECT_EQ(grid.next(), start + 20020ms) << "no drift over a thousand ticks";
    grid.setPeriod(20);
    EXPECT_EQ(grid.next(), start + 20020ms) << "the same period moves nothing";
    grid.setPeriod(50);
    EXPECT_EQ(grid.next(), start + 20050ms) << "a new period counts from the last deadline";

    EXPECT_EQ(grid.skipMissed(start + 20095ms), 0);
    EXPECT_EQ(grid.next(), start + 20050ms) << "less than a period late: the tick still comes";
    // The next deadline, 20050, is 210 ms late, which holds four whole periods of 50. The
    // remaining 10 ms are less than a period, so the tick at 20250 is kept.
    EXPECT_EQ(grid.skipMissed(start + 20260ms), 4) << "the four ticks due from 20050 to 20200 ms";
    EXPECT_EQ(grid.next(), start + 20250ms) << "the first deadline not a whole period past";
}

}  // namespace
}  // namespace velto::test

namespace velto::test {
namespace {

// A sender that keeps what it was given and when it is due.
class KeepingSender : public TimedSender {
public:
    std::vector<std::pair<std::string, TimePoint>> waiting;
    int flushes = 0;
    void sendAt(const Bytes& message, TimePoint when) override { waiting.emplace_back(hexText(message), when); }
    // Counts the call even when nothing waits, so a test can tell a flush from an empty queue.
    void flush() override {
        ++flushes;
        waiting.clear();
    }
};

class TimedNotesTest : public ::testing::Test {
protected:
    RecordingOutput out;
    ScriptedInput in;
    MidiLink midi{out};
    Session session;
    Label status;
    ManualTimer timer, watch;
    KeepingSender sender;
    // Play is given references and pointers to the members above, so it is declared last: it is
    // built after them and destroyed before them.
    Play play{midi, session, in, status, PlayServices{&timer, &watch, &sender, {}}};

    void SetUp() override {
        play.clearTables();
        play.setTimerPeriod();
        out.open();
    }
};

TEST_F(TimedNotesTest, ATicksNotesCarryItsDeadlineAndStopsAndPartChangesDropWhatWaits) {
    using namespace std::chrono_literals;
    timer.now = TimePoint{} + 2s;
    play.transport.startStop.click();
    timer.tick();
    timer.tick();
    EXPECT_EQ(sender.waiting, (std::vector<std::pair<std::string, TimePoint>>{{"90 30 7F", TimePoint{} + 2050ms},
                                                                              {"90 30 00", TimePoint{} + 2100ms}}));
    EXPECT_TRUE(out.sent.empty()) << "ticks send nothing at once";

    // The third tick starts the note again, so one is sounding when the part changes.
    timer.tick();
    // The new part is written before partSelected() is called, and the All Notes Off must still go
    // to the old part, B0 and not B1.
    session.currentPart = 1;
    play.partSelected();
    EXPECT_EQ(sender.flushes, 1);
    EXPECT_EQ(out.take(), (Sent{"B0 7B 00"})) << "the note that began on the part left";
    timer.tick();
    play.transport.startStop.click();
    EXPECT_EQ(sender.flushes, 2);
    EXPECT_EQ(out.take(), (Sent{"B1 7B 00"}));
}

}  // namespace
}  // namespace velto::test
