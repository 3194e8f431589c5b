/*
 * Drives the arpeggiator by hand-made timer ticks and checks its sorted note list, the order and
 * loudness of what it plays, and its hand-over to the step sequencer. Notes are captured only
 * during a run, so the tests start one with holdNotes before storing any. Each note then takes two
 * ticks, an on half and an off half, after one leading off half. Clear and the run button both
 * toggle the run, so every test has to keep track of whether it is going.
 */
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "play_fixture.h"

namespace velto::test {
namespace {

using ArpeggiatorTest = PlayTest;

// Notes are kept from slot 1 on. The length is the count of the current part, so the result is
// right for another part only if its count is the same.
std::vector<int> listOf(const Arpeggiator& arp, int part = 1) {
    return {arp.notes[part].begin() + 1, arp.notes[part].begin() + 1 + arp.count};
}

TEST_F(ArpeggiatorTest, CapturesSortedOnlyWhileTheTimerRunsAndRestartsAfterAnInsertion) {
    arp.storeNote(60);
    EXPECT_EQ(arp.count, 0) << "idle: nothing is kept";

    holdNotes({60});
    arp.position = 3;
    arp.storeNote(64);
    EXPECT_EQ(arp.position, 3) << "an append keeps the position";
    arp.storeNote(62);
    EXPECT_EQ(arp.position, 1) << "an insertion plays from the first note";
    arp.storeNote(55);
    EXPECT_EQ(listOf(arp), (std::vector<int>{55, 60, 62, 64}));

    // Notes already in the list are stored again: neither the order nor the count may change.
    for (int again : {55, 60, 62, 64}) arp.storeNote(again);
    EXPECT_EQ(listOf(arp), (std::vector<int>{55, 60, 62, 64}));
    EXPECT_EQ(arp.notes[1][0], 0);
}

TEST_F(ArpeggiatorTest, AFullPartIgnoresFurtherNotesAndKeepsItsSavedCount) {
    holdNotes({});
    arp.notes[1][Arpeggiator::SavedCountSlot] = 5;
    // The notes come in rising order, so each is an append and note n lands in slot n, as slot 63
    // shows. The 7F after them is higher still and must be dropped too.
    for (int note = 1; note <= 70; ++note) arp.storeNote(note);
    arp.storeNote(0x7F);
    EXPECT_EQ(arp.count, Arpeggiator::MaxNotes);
    EXPECT_EQ(arp.notes[1][Arpeggiator::SavedCountSlot], 5);
    EXPECT_EQ(arp.notes[1][63], 63);
    for (int slot = 65; slot < Arpeggiator::Slots; ++slot) EXPECT_EQ(arp.notes[1][slot], 0) << slot;
}

struct ArpRun {
    Arpeggiator::Direction direction;
    int octaves;
    const char* sounds;  // 60, 64, 67 held; "!" marks velocity 127, the others 100
};

// The first note of each pass is the loud one. After a start, Up and UpDown play their first pass
// an octave higher even when one octave is selected, so 60 is first heard as 72; Down starts at
// the held pitch.
const ArpRun Runs[] = {
    {Arpeggiator::Up, 1, "72! 76 79 60! 64 67 60! 64 67"},
    {Arpeggiator::Up, 2, "72! 76 79 60! 64 67 72! 76 79"},
    {Arpeggiator::Up, 3, "72! 76 79 84! 88 91 60! 64 67 72!"},
    {Arpeggiator::Down, 1, "67! 64 60 67! 64 60"},
    {Arpeggiator::Down, 2, "67! 64 60 79! 76 72 67! 64 60"},
    {Arpeggiator::Down, 3, "67! 64 60 91! 88 84 79! 76 72 67!"},
    {Arpeggiator::UpDown, 1, "72! 76 79 79! 76 72 67! 64 60 60! 64 67 67! 64 60"},
    {Arpeggiator::UpDown, 2, "72! 76 79 79! 76 72 67! 64 60 60! 64 67 72! 76 79 79! 76 72"},
    {Arpeggiator::UpDown, 3, "72! 76 79 84! 88 91 91! 88 84 79! 76 72 67! 64 60 60! 64 67 72!"},
};

TEST_F(ArpeggiatorTest, PlaysEachDirectionOverOneToThreeOctaves) {
    for (const ArpRun& run : Runs) {
        arp.direction.select(run.direction);
        arp.octaves.select(run.octaves - 1);
        holdNotes({60, 64, 67});
        const int notes = int(std::count(run.sounds, run.sounds + std::strlen(run.sounds), ' ')) + 1;
        // One tick goes to the leading off half and two to each note: nine notes take 19 ticks.
        ticks(1 + 2 * notes);
        const std::string first = out.sent.empty() ? "" : hexText(out.sent.front());
        EXPECT_EQ(first, "90 00 00") << "a start begins with an off half at position 0";
        out.sent.erase(out.sent.begin());
        EXPECT_EQ(sounded(), run.sounds) << "direction " << run.direction << ", " << run.octaves << " octaves";
        arp.clear.click();  // stops and empties the list
        // An offset left over from this row would shift the first pass of the next one.
        arp.octaveOffset = 0;
    }
}

TEST_F(ArpeggiatorTest, ANoteAboveTheTopIsFoldedDownByOctavesOnBothHalves) {
    arp.direction.select(Arpeggiator::Up);
    // Index 1 selects two octaves, so the first pass would be 120 + 12 = 132, above 127. One
    // octave less gives 120, which is 78 in hex; the off half must be folded the same way or the
    // note would go on sounding.
    arp.octaves.select(1);
    holdNotes({120});
    ticks(3);
    EXPECT_EQ(out.take(), (Sent{"90 00 00", "90 78 7F", "90 78 00"})) << "120 + 12 sounds as 120";
}

TEST_F(ArpeggiatorTest, ClearStartsAnIdleRunEmptyAndStopsARunningOneSavingItsCount) {
    holdNotes({60, 64});
    arp.clear.click();
    EXPECT_FALSE(timer.enabled());
    EXPECT_EQ(transport.arpRun.caption(), "START");
    EXPECT_EQ(arp.notes[1][Arpeggiator::SavedCountSlot], 2);
    EXPECT_EQ(arp.count, 0);
    EXPECT_EQ(arp.notes[1][1], 0);

    arp.clear.click();
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(transport.arpRun.caption(), "STOP");
    out.sent.clear();
    ticks(4);
    EXPECT_TRUE(out.sent.empty()) << "an empty list plays nothing";
    arp.storeNote(62);
    EXPECT_EQ(listOf(arp), (std::vector<int>{62}));
}

TEST_F(ArpeggiatorTest, TheSavedCountComesBackWithThePart) {
    holdNotes({60, 64, 67});
    transport.arpRun.click();  // stops, saving 3 for part 1
    // Parts count from 0 in the session but from 1 in the note table, so part 1 here uses row 2.
    session.currentPart = 1;
    play.partSelected();
    EXPECT_EQ(arp.count, 0);
    transport.arpRun.click();
    arp.storeNote(50);
    session.currentPart = 0;
    play.partSelected();
    EXPECT_EQ(arp.count, 3);
    EXPECT_EQ(arp.position, 0);
    EXPECT_EQ(listOf(arp), (std::vector<int>{60, 64, 67}));
    EXPECT_EQ(arp.notes[2][1], 50) << "part 2 kept its note, though its count was never saved";
}

TEST_F(ArpeggiatorTest, DirectionClicksSetThePositionAndEndTheNotes) {
    holdNotes({60, 64, 67});
    arp.direction.select(Arpeggiator::Down);
    EXPECT_EQ(arp.position, 3);
    // The flag is set to 0 first so that the 1 below can only come from the click.
    arp.upDownFlag = 0;
    arp.direction.select(Arpeggiator::UpDown);
    EXPECT_EQ(arp.position, 1);
    EXPECT_EQ(arp.upDownFlag, 1);
    EXPECT_EQ(out.take(), (Sent{"B0 7B 00", "B0 7B 00"}));
}

struct Copy {
    std::vector<int> held;
    int loopPoint;
    std::vector<int> steps;  // the first steps after the copy
};

TEST_F(ArpeggiatorTest, CopyToSequencerFillsTheStepsUpToTheLoopPoint) {
    std::vector<int> forty;
    for (int i = 0; i < 40; ++i) forty.push_back(20 + 2 * i);
    // Notes are moved by octaves into the steps' range: 20 goes over 32 to 44, because 32 is still
    // below 36, and 110 goes over 98 to 86. Of forty notes the first sixteen are copied, and the
    // loop point is the index of the last step filled, 2 for three notes.
    const Copy copies[] = {
        {{60, 64, 67}, 2, {60, 64, 67}},
        {{20, 110, 115}, 2, {44, 86, 91}},
        {forty, 15, {44, 46, 36, 38, 40, 42, 44, 46, 36, 38, 40, 42, 44, 46, 48, 50}},
    };
    for (const Copy& copy : copies) {
        seq.applyPattern(9);  // every gate off, to see the copy turn them on
        holdNotes({});
        for (int note : copy.held) arp.storeNote(note);
        arp.copy.click();
        EXPECT_EQ(seq.loopPoint, copy.loopPoint);
        EXPECT_EQ(seq.rows[1].loopPoint, copy.loopPoint);
        for (std::size_t step = 0; step < copy.steps.size(); ++step) {
            EXPECT_EQ(seq.steps[step].value(), copy.steps[step]) << step;
            EXPECT_EQ(seq.rows[1].notes[step], copy.steps[step]) << step;
            EXPECT_EQ(seq.rows[1].gates[step], 1) << step;
        }
        // With all sixteen steps filled there is no next gate to look at.
        if (copy.steps.size() < 16) {
            EXPECT_EQ(seq.rows[1].gates[copy.steps.size()], 0);
        }
        arp.clear.click();
    }
    holdNotes({});
    out.sent.clear();
    arp.copy.click();
    EXPECT_TRUE(out.sent.empty()) << "an empty list copies nothing";
}

}  // namespace
}  // namespace velto::test
