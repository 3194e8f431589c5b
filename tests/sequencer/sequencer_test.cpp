/*
 * Runs the step sequencer by single ticks and checks its notes, gates, loop, transposition and the
 * patterns of its menu. A step takes two ticks: the on half sends the note and lights the step,
 * the off half ends it, and then the position moves on. The step controls show the current part,
 * while each part's notes, gates and loop point are kept in a row numbered from 1. Edits send an
 * all-notes-off, B0 7B 00 on part 0, so the tests empty the output before the part they compare.
 */
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace velto::test {
namespace {

class SequencerTest : public PlayTest {
protected:
    void startSequencer() {
        transport.startStop.click();
        out.sent.clear();
    }
};

TEST_F(SequencerTest, PlaysStepsZeroToTheLoopPointEachForOnePeriod) {
    // Every step gets its own note, so a skipped or repeated step would show in the output.
    for (int step = 0; step < 16; ++step) seq.steps[step].setValue(40 + step);
    seq.gates[2].select(0);
    startSequencer();
    // Loop point 7 means eight steps of two ticks, so 16 ticks are one full round and the position
    // is back at 0.
    ticks(16);
    Sent expected;
    for (int step = 0; step <= 7; ++step) {
        const std::string note = hexText({std::uint8_t(40 + step)});
        expected.push_back("90 " + note + (step == 2 ? " 00" : " 7F"));
        expected.push_back("90 " + note + " 00");
    }
    EXPECT_EQ(out.take(), expected) << "a step with its gate off sends velocity 0 on both halves";
    EXPECT_EQ(seq.position, 0);
    ticks(1);
    EXPECT_EQ(out.take(), (Sent{"90 28 7F"}));
}

TEST_F(SequencerTest, TheSoundingStepIsLitOnItsOnHalfOnly) {
    startSequencer();
    ticks(1);
    EXPECT_EQ(seq.light.step(), 0);
    ticks(1);
    EXPECT_EQ(seq.light.step(), -1);
    ticks(1);
    EXPECT_EQ(seq.light.step(), 1);
}

TEST_F(SequencerTest, ALoopPointBelowThePlayingStepWrapsAfterIt) {
    startSequencer();
    // Eight ticks finish steps 0 to 3, and the ninth is the on half of step 4.
    ticks(9);  // step 4 sounds
    seq.loopPoints.select(2);
    EXPECT_EQ(seq.rows[1].loopPoint, 2);
    // The off half of step 4 ends it. The next step, 5, is beyond the new loop point 2, so play
    // goes back to 0; a test for reaching exactly 2 would miss this.
    ticks(1);
    EXPECT_EQ(seq.position, 0);
}

TEST_F(SequencerTest, TransposesByTheInputWithTransOnAndByTheKeyboardWithTransOff) {
    startSequencer();
    seq.keyTrans.click();
    EXPECT_EQ(seq.keyTrans.caption(), "TRANS ON");
    in.waiting.push_back({0x90, 62, 0x40});
    play.onInputMessage();
    out.sent.clear();
    ticks(2);
    EXPECT_EQ(out.take(), (Sent{"90 32 7F", "90 32 00"})) << "48 + 2";

    seq.keyTrans.click();
    // x is counted from the lowest key, 36, so this presses note 64 and sets the keyboard's
    // transposition to 4. The input's own 2 no longer counts with TRANS OFF.
    play.keyboard.mouseDown({64 - 36, 100});
    EXPECT_EQ(out.take(), (Sent{"B0 7B 00", "B0 7B 00"})) << "TRANS OFF, then the press: no note while running";
    ticks(2);
    EXPECT_EQ(out.take(), (Sent{"90 34 7F", "90 34 00"})) << "48 + 4";
}

TEST_F(SequencerTest, ATranspositionInTheMiddleOfAStepEndsTheNoteThatStepStarted) {
    startSequencer();
    seq.keyTrans.click();
    ticks(1);
    out.sent.clear();
    // The transposition becomes 2 between the two halves of step 0. The off half has to use the
    // note its on half sent, 48 or 30 in hex, or that note would keep sounding.
    in.waiting.push_back({0x90, 62, 0x40});
    play.onInputMessage();
    out.sent.clear();
    ticks(1);
    EXPECT_EQ(out.take(), (Sent{"90 30 00"})) << "the 48 that sounds ends, not 50";
    ticks(2);
    EXPECT_EQ(out.take(), (Sent{"90 32 7F", "90 32 00"})) << "the next step plays 48 + 2";

    seq.keyTrans.click();  // TRANS OFF: the keyboard's transposition, 0 so far
    ticks(1);
    // The same change in mid-step from the other source: the note must end as 48, not as 48 + 7.
    seq.keyboardTranspose = 7;
    ticks(1);
    EXPECT_EQ(out.take(), (Sent{"B0 7B 00", "90 30 7F", "90 30 00"}));
}

TEST_F(SequencerTest, TransOnOffOnlyWhileRunningAndBackOffOnStop) {
    seq.keyTrans.click();
    EXPECT_EQ(seq.keyTrans.caption(), "TRANS OFF");
    EXPECT_TRUE(out.sent.empty());
    startSequencer();
    seq.keyTrans.click();
    EXPECT_EQ(out.take(), (Sent{"B0 7B 00"}));
    transport.startStop.click();
    EXPECT_EQ(seq.keyTrans.caption(), "TRANS OFF");
}

struct RightClick {
    int from;
    int modifiers;
    int button;
    int to;  // from when refused
};

TEST_F(SequencerTest, RightClickMovesAStepByOctaveOrSemitoneWithinItsLimits) {
    using S = StepSequencer;
    // Shift adds 12, Ctrl takes 12 away and Alt adds 1. A move that would leave the limits is
    // refused as a whole, not cut short: 90 stays 90 instead of becoming 96. Ctrl on 40 is refused
    // although 28 is above 24, a value a step can hold. Another button, no modifier or two at once
    // change nothing.
    const RightClick clicks[] = {
        {84, S::Shift, 2, 96}, {90, S::Shift, 2, 90},
        {48, S::Ctrl, 2, 36},  {40, S::Ctrl, 2, 40},
        {95, S::Alt, 2, 96},   {96, S::Alt, 2, 96},
        {24, S::Alt, 2, 25},   {60, S::Shift, 1, 60},
        {60, 0, 2, 60},        {60, S::Shift | S::Ctrl, 2, 60},
    };
    for (const RightClick& click : clicks) {
        seq.steps[3].setValue(click.from);
        seq.stepMouseDown(3, click.button, click.modifiers);
        EXPECT_EQ(seq.steps[3].value(), click.to) << click.from << " modifiers " << click.modifiers;
        EXPECT_EQ(seq.rows[1].notes[3], click.to);
    }
    seq.steps[3].setValue(84);
    startSequencer();
    seq.stepMouseDown(3, 2, S::Shift);
    // Three steps take six ticks, and the seventh is the on half of step 3.
    ticks(7);
    EXPECT_EQ(hexText(out.sent.back()), "90 60 7F") << "step 3 plays 96";
}

TEST_F(SequencerTest, AStepChangeEndsTheNotesAndStoresTheNoteInThePartsRow) {
    session.currentPart = 4;
    seq.steps[5].setValue(70);
    EXPECT_EQ(out.take(), (Sent{"B4 7B 00"}));
    // Part 4 is stored in row 5 and sent on channel nibble 4; the row of part 0 keeps its 48.
    EXPECT_EQ(seq.rows[5].notes[5], 70);
    EXPECT_EQ(seq.rows[1].notes[5], 48);
}

TEST_F(SequencerTest, PatternsSetTheStepsAndGatesOfTheMenu) {
    // Item 2 comes last because its 48s are also the starting values: after the other patterns
    // they can only be there if the item wrote them.
    const std::pair<int, std::array<int, 16>> notes[] = {
        {3, {36, 48, 60, 72, 36, 48, 60, 72, 36, 48, 60, 72, 36, 48, 60, 72}},
        {4, {72, 60, 48, 36, 72, 60, 48, 36, 72, 60, 48, 36, 72, 60, 48, 36}},
        {5, {36, 48, 60, 72, 84, 96, 84, 72, 60, 48, 36, 24, 36, 48, 60, 72}},
        {6, {36, 39, 41, 43, 46, 48, 51, 53, 55, 58, 60, 63, 65, 67, 70, 72}},
        {2, {48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48}},
    };
    for (const auto& [item, steps] : notes) {
        play.menuItems[item].click();
        for (int step = 0; step < 16; ++step) EXPECT_EQ(seq.rows[1].notes[step], steps[step]) << item << " " << step;
    }
    out.sent.clear();
    play.menuItems[2].click();
    EXPECT_TRUE(out.sent.empty()) << "steps already in place change nothing and send nothing";
    // With a single step out of place, the pattern writes that one alone, so one message goes out
    // instead of sixteen.
    seq.steps[6].setValue(60);
    out.sent.clear();
    play.menuItems[2].click();
    EXPECT_EQ(out.take(), (Sent{"B0 7B 00"})) << "one step moved";

    // All gates start on, so item 7 is tried after the items that turn gates off. The empty braces
    // of item 9 stand for sixteen zeros.
    const std::pair<int, std::array<int, 16>> gates[] = {
        {8, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}},
        {9, {}},
        {7, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const auto& [item, flags] : gates) {
        play.menuItems[item].click();
        for (int step = 0; step < 16; ++step) {
            EXPECT_EQ(seq.rows[1].gates[step], flags[step]) << item << " " << step;
            EXPECT_EQ(seq.gates[step].selected(), flags[step]) << item << " " << step;
        }
    }
}

TEST_F(SequencerTest, EachPartKeepsItsRowAndAPartChangeShowsIt) {
    play.menuItems[6].click();
    seq.gates[1].select(0);
    seq.loopPoints.select(3);
    // Setting the part does not touch the controls by itself; partSelected loads the row.
    session.currentPart = 1;
    play.partSelected();
    EXPECT_EQ(seq.steps[0].value(), 48);
    EXPECT_EQ(seq.gates[1].selected(), 1);
    EXPECT_EQ(seq.loopPoints.selected(), 7);
    EXPECT_EQ(seq.loopPoint, 7);
    session.currentPart = 0;
    play.partSelected();
    EXPECT_EQ(seq.steps[1].value(), 39);
    EXPECT_EQ(seq.gates[1].selected(), 0);
    EXPECT_EQ(seq.loopPoint, 3);
}

TEST_F(SequencerTest, ResetGoesBackToStepZero) {
    startSequencer();
    // Five ticks stop in the on half of step 2, so the reset comes while a note sounds and has to
    // end it.
    ticks(5);
    seq.reset.click();
    EXPECT_EQ(seq.position, 0);
    EXPECT_EQ(out.take().back(), "B0 7B 00");
}

TEST_F(SequencerTest, MenuItemZeroAndXShowAndHideThePanel) {
    EXPECT_FALSE(seq.panel.visible());
    play.menuItems[0].click();
    EXPECT_TRUE(seq.panel.visible());
    EXPECT_EQ(play.menuItems[0].caption(), "Hide");
    seq.hide.click();
    EXPECT_FALSE(seq.panel.visible());
    EXPECT_EQ(play.menuItems[0].caption(), "Show");
    // After the panel was hidden by its own button, the menu item must show it first and hide it
    // on the second click, so both have to work on the same state.
    play.menuItems[0].click();
    play.menuItems[0].click();
    EXPECT_FALSE(seq.panel.visible());
}

}  // namespace
}  // namespace velto::test
