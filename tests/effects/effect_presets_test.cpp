/*
 * Exercises the preset menus of the three effect blocks: storing, recalling and updating a slot,
 * and loading one from a text file. A test scripts the dialog answers, clicks a preset or load
 * item, then compares the messages sent, the boxes shown, the captions and the slot's contents.
 * Set-up steps send messages and show boxes too, so tests clear out.sent and dialogs.shown before
 * the step they judge. A slot holds 20 numbers: the type's index first, then the knobs in grid
 * order, with the send last.
 */
#include "effects/effect_presets.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/memory_platform.h"
#include "support/preset_fixtures.h"
#include "support/recording_port.h"

namespace velto {
namespace {

using effects::Block;
using effects::PresetValues;
using Sent = std::vector<std::string>;
using Shown = std::vector<std::string>;

// The text begins with the low address, which therefore lands at byte index 6, where sentTo()
// looks for it. For example "02 0A" becomes F0 43 10 4C 02 01 02 0A F7.
std::string xg(const std::string& addressAndData) { return "F0 43 10 4C 02 01 " + addressAndData + " F7"; }

// B4 is a control change on channel index 4, so this matches only while SetUp() leaves
// session.currentPart at 4.
const std::string AllNotesOff = "B4 7B 00";  // on part 5, the preparation's stand-in

// The effect panels after start-up with the presets on them, the output open
// so that it records, part 5 selected; the preparation sends All Notes Off.
class EffectPresetsTest : public ::testing::Test {
protected:
    // The order of these members matters: each object is built with references to ones declared
    // above it, and destruction runs the other way round.
    test::RecordingOutput out;
    MidiLink midi{out};
    Label knobValue{"127"};
    Session session;
    EffectsPanel fx{midi, session, knobValue};
    test::ScriptedDialogs dialogs;
    // The part is read when the preparation runs, not when the fixture is built, so the 4 that
    // SetUp() assigns later is the one that counts.
    EffectPresets presets{fx, dialogs, [this] { midi.allNotesOff(session.currentPart); }};
    std::filesystem::path folder;

    void SetUp() override {
        // The port opens before the types are chosen, and the record is cleared last, because
        // start-up itself sends the three type messages.
        out.open();
        fx.fillAndSelectTypes();
        session.currentPart = 4;
        out.sent.clear();
        // The running test's name is part of the path, so tests of this fixture do not share files
        // even when run side by side.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("velto_presets_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string writeFile(const std::string& name, const std::string& text) {
        const std::string path = (folder / name).string();
        // Binary mode keeps LF and CR LF exactly as the test wrote them on every platform. The
        // temporary stream closes at the end of this statement, so the file is complete before its
        // path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Every knob of the block, in grid order, at its lowest.
    void turnAllDown(Block block) {
        for (const effects::Cell& cell : effects::info(block).grid) {
            // The lowest value is asked of the knob because the bounds depend on the chosen type
            // and need not start at 0.
            KnobControl& knob = fx.knob(block, cell);
            knob.setValue(knob.lowest());
        }
    }

    // Uses the same grid order as the knobs of a BlockCase, so the two lists can be compared
    // directly.
    std::vector<int> knobValues(Block block) {
        std::vector<int> values;
        for (const effects::Cell& cell : effects::info(block).grid) values.push_back(fx.knob(block, cell).value());
        return values;
    }

    // Leaves the record in place, unlike out.take(), so several addresses can be checked in turn.
    // The size test keeps three-byte controller messages from being read past their end.
    Sent sentTo(int low) {
        Sent matching;
        for (const Bytes& message : out.sent)
            if (message.size() > 6 && message[0] == 0xF0 && message[6] == low) matching.push_back(hexText(message));
        return matching;
    }
};

// One knob of a block's grid: the value it is stored at and what recalling it sends.
struct KnobCase {
    // The cell's address, or for the send cell its send number: 0 for reverb, 2 for chorus, -1 for
    // variation.
    int member;
    int value;
    // Either the low address with its data, still to be wrapped by xg(), or a whole controller
    // message beginning with B.
    std::string sent;
};

struct BlockCase {
    Block block;
    int type;                     // stored
    std::string typeSent;         // what selecting it sends
    int otherType;                // chosen between store and recall
    std::vector<KnobCase> knobs;  // in the order of the cells table, the send last
    std::string nameText;         // the name box's title and prompt
};

// The member in hexadecimal is the low address: 66 is 42 and 112 is 70. Variation members 66 to 84
// carry two data bytes of seven bits each, so 7150 = 55 * 128 + 110 goes out as 37 6E and 128 as
// 01 00. Chorus knobs get distinct values, such as 4 for member 34 and 22 for member 52, so that
// two swapped cells would show.
const BlockCase StoreRecallCases[] = {
    {Block::Reverb,
     2,
     "00 01 01",
     11,
     {{2, 10, "02 0A"},
      {3, 5, "03 05"},
      {4, 20, "04 14"},
      {5, 40, "05 28"},
      {6, 50, "06 32"},
      {7, 30, "07 1E"},
      {8, 70, "08 46"},
      {9, 100, "09 64"},
      {10, 25, "0A 19"},
      {11, 90, "0B 5A"},
      {12, 80, "0C 50"},
      {13, 1, "0D 01"},
      {16, 33, "10 21"},
      {17, 2, "11 02"},
      {18, 110, "12 6E"},
      {19, 0, "13 00"},
      {20, 127, "14 7F"},
      {21, 64, "15 40"},
      {0, 99, "B4 5B 63"}},
     "text Save Reverb Preset: Store Reverb?"},
    {Block::Chorus,
     9,
     "20 43 00",
     1,
     {{34, 4, "22 04"},
      {35, 5, "23 05"},
      {36, 6, "24 06"},
      {37, 7, "25 07"},
      {38, 8, "26 08"},
      {39, 9, "27 09"},
      {40, 10, "28 0A"},
      {41, 11, "29 0B"},
      {42, 12, "2A 0C"},
      {43, 13, "2B 0D"},
      {44, 14, "2C 0E"},
      {45, 15, "2D 0F"},
      {46, 16, "2E 10"},
      {48, 18, "30 12"},
      {49, 19, "31 13"},
      {50, 20, "32 14"},
      {51, 21, "33 15"},
      {52, 22, "34 16"},
      {2, 77, "B4 5D 4D"}},
     "text Save Chorus Preset: Store Chorus?"},
    // Stored under Delay LCR, recalled from Hall1, whose "max 69" on the first
    // knob would hold 7150 if the knobs were set before the type.
    {Block::Variation,
     9,
     "40 05 00",
     1,
     {{66, 7150, "42 37 6E"},
      {68, 300, "44 02 2C"},
      {70, 1000, "46 07 68"},
      {72, 128, "48 01 00"},
      {74, 100, "4A 00 64"},
      {76, 127, "4C 00 7F"},
      {78, 10, "4E 00 0A"},
      {80, 5, "50 00 05"},
      {82, 0, "52 00 00"},
      {84, 64, "54 00 40"},
      {86, 90, "56 5A"},
      {87, 10, "57 0A"},
      {112, 11, "70 0B"},
      {113, 12, "71 0C"},
      {114, 20, "72 14"},
      {115, 70, "73 46"},
      {116, 30, "74 1E"},
      {117, 60, "75 3C"},
      {-1, 20, "B4 5E 14"}},
     "text Save Variation Preset: Store Variation?"},
};

TEST_F(EffectPresetsTest, StoreThenRecallSendsTheTypeThenEveryKnobInTableOrderThenTheSend) {
    // The blocks run one after another on the same panel, so each round has to clear what the
    // previous one left in the records.
    for (const BlockCase& c : StoreRecallCases) {
        SCOPED_TRACE(effects::info(c.block).caption);
        const auto grid = effects::info(c.block).grid;
        // A fatal check, because the loops below index c.knobs by grid position.
        ASSERT_EQ(c.knobs.size(), grid.size());
        fx.list(c.block).select(c.type);
        for (std::size_t i = 0; i < grid.size(); ++i) {
            ASSERT_EQ(c.knobs[i].member, grid[i].role == effects::Role::Send ? grid[i].send : grid[i].address);
            fx.knob(c.block, grid[i]).setValue(c.knobs[i].value);
        }
        // Choosing the type and turning the knobs has already sent messages; only the store is
        // judged next.
        out.sent.clear();
        dialogs.shown.clear();

        dialogs.texts = {"Mine"};
        // The slot is still captioned "empty", so this click asks for a name and stores.
        presets.items(c.block)[3].click();
        EXPECT_EQ(dialogs.shown, Shown{c.nameText});
        EXPECT_EQ(out.take(), Sent{AllNotesOff});  // storing sends nothing of its own
        EXPECT_EQ(presets.items(c.block)[3].caption(), "Mine");
        // Only the type is given here. The loop shifts the knobs by one, so knob 0 lands in field
        // 1 and the send in field 19.
        PresetValues stored{c.type};
        for (std::size_t i = 0; i < grid.size(); ++i) stored[i + 1] = c.knobs[i].value;
        EXPECT_EQ(presets.slot(c.block, 3), stored);

        // Moves the panel away from what was stored, so the later check of type and values can
        // only pass if the recall restored them.
        fx.list(c.block).select(c.otherType);
        turnAllDown(c.block);
        out.sent.clear();
        dialogs.shown.clear();
        dialogs.answers = {Dialogs::Answer::No};
        // The slot now has a name, so the same click asks whether to update or recall, and No
        // recalls.
        presets.items(c.block)[3].click();
        EXPECT_EQ(dialogs.shown, Shown{"ask Update or Recall Preset?: Yes Update - No Recall"});
        Sent expected{AllNotesOff, xg(c.typeSent)};
        std::vector<int> values;
        for (const KnobCase& k : c.knobs) {
            // The low addresses in the table stay below 80 hexadecimal, so a text starting with B
            // can only be a controller message.
            expected.push_back(k.sent.starts_with("B") ? k.sent : xg(k.sent));
            values.push_back(k.value);
        }
        EXPECT_EQ(out.take(), expected);
        EXPECT_EQ(fx.list(c.block).selected(), c.type);
        // A knob set before its type would have been held within the other type's bounds and would
        // differ here.
        EXPECT_EQ(knobValues(c.block), values);
    }
}

TEST_F(EffectPresetsTest, RecallSendsAKnobThatAlreadyHoldsItsValue) {
    // The type resets the module's parameters, so each knob goes out again.
    dialogs.texts = {"Same"};
    presets.items(Block::Reverb)[0].click();
    out.sent.clear();
    presets.items(Block::Reverb)[0].click();  // No: recall onto the panel it was stored from
    const Sent sent = out.take();
    // One All Notes Off, then the type and 19 knobs. Message n carries field n, and since the
    // reverb members start at 2, member 6 is found at index 6.
    ASSERT_EQ(sent.size(), 1u + 20u);
    EXPECT_EQ(sent[1], xg("00 01 00"));  // Hall1
    EXPECT_EQ(sent[6], xg("06 3C"));     // LPF CUT OFF at its initial 60
}

TEST_F(EffectPresetsTest, UpdateReplacesTheCellsWithThePanelAndSendsNothingElse) {
    dialogs.texts = {"Hall"};
    presets.items(Block::Reverb)[1].click();
    // Changes the type, the first knob and the send, which are fields 0, 1 and 19 of the slot
    // checked at the end.
    fx.reverbList.select(8);  // Plate
    fx.fxKnobs.at(2).setValue(33);
    fx.sendKnobs.at(0).setValue(5);
    out.sent.clear();

    dialogs.answers = {Dialogs::Answer::Yes};
    presets.items(Block::Reverb)[1].click();
    EXPECT_EQ(out.take(), Sent{AllNotesOff});
    // An update keeps the name and does not open the name box again.
    EXPECT_EQ(presets.items(Block::Reverb)[1].caption(), "Hall");
    const PresetValues& slot = presets.slot(Block::Reverb, 1);
    EXPECT_EQ(slot[0], 8);
    EXPECT_EQ(slot[1], 33);
    EXPECT_EQ(slot[19], 5);
}

TEST_F(EffectPresetsTest, TheCheckMarkStartsOnSlot0AndFollowsTheChoiceEvenWhenNotSaved) {
    // Collects all checked slots rather than the first one, so a mark left behind on the old slot
    // would show.
    auto checked = [&](Block block) {
        std::vector<int> slots;
        for (int s = 0; s < EffectPresets::SlotCount; ++s)
            if (presets.items(block)[s].checked()) slots.push_back(s);
        return slots;
    };
    for (Block block : effects::Blocks) {
        EXPECT_EQ(checked(block), std::vector<int>{0});
        EXPECT_EQ(presets.currentSlot(block), 0);
        for (const MenuItem& item : presets.items(block)) EXPECT_EQ(item.caption(), "empty");
    }

    // No text is scripted, which the dialogs treat as Cancel. The mark still moves to slot 6,
    // while its caption and its all-zero values stay as they were.
    presets.items(Block::Chorus)[6].click();  // the name box cancelled
    EXPECT_EQ(dialogs.shown, (Shown{"text Save Chorus Preset: Store Chorus?",
                                    "message Chorus Preset not Saved: Preset must be named!"}));
    EXPECT_EQ(checked(Block::Chorus), std::vector<int>{6});
    EXPECT_EQ(presets.currentSlot(Block::Chorus), 6);
    EXPECT_EQ(presets.items(Block::Chorus)[6].caption(), "empty");
    EXPECT_EQ(presets.slot(Block::Chorus, 6), PresetValues{});
    // Each block has a mark of its own; the chorus click leaves the reverb one alone.
    EXPECT_EQ(checked(Block::Reverb), std::vector<int>{0});
    EXPECT_EQ(out.take(), Sent{AllNotesOff});
}

// The caption "empty" is what makes a slot count as free. A preset given that very name is stored,
// yet the next click opens the name box instead of asking to update or recall.
TEST_F(EffectPresetsTest, APresetNamedEmptyIsStoredButAsksForANameAgain) {
    dialogs.texts = {"empty"};
    presets.items(Block::Variation)[2].click();
    EXPECT_EQ(presets.slot(Block::Variation, 2)[0], 9);  // Delay LCR, stored
    EXPECT_EQ(presets.items(Block::Variation)[2].caption(), "empty");

    dialogs.shown.clear();
    dialogs.texts = {"Echoes"};
    presets.items(Block::Variation)[2].click();
    EXPECT_EQ(dialogs.shown, Shown{"text Save Variation Preset: Store Variation?"});
    EXPECT_EQ(presets.items(Block::Variation)[2].caption(), "Echoes");
}

TEST_F(EffectPresetsTest, LoadChorusRightAfterStartUpFillsSlot0AndRecallsIt) {
    // Field 1 is the type, 10 for Flanger2. Counted from 1, field 14 is the 30 that goes out as 1E
    // and field 20 the send of 40, which is 28.
    const PresetValues flanger{10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 64, 64, 30, 11, 12, 13, 14, 15, 40};
    const std::string path = writeFile("wide.chr", test::presetText(flanger));
    dialogs.paths = {path};
    // The load items follow the block order: 0 reverb, 1 chorus, 2 variation.
    fx.loadEffectItems[1].click();

    EXPECT_EQ(dialogs.shown, (Shown{"busy", "open Load Chorus | CHR Files (*.chr)|*.chr", "default pointer"}));
    EXPECT_EQ(presets.slot(Block::Chorus, 0), flanger);
    // A loaded slot takes the file's full path as its name.
    EXPECT_EQ(presets.items(Block::Chorus)[0].caption(), path);
    EXPECT_EQ(fx.chorusList.text(), "Flanger2");
    const Sent sent = out.take();
    ASSERT_EQ(sent.size(), 1u + 20u);
    EXPECT_EQ(sent[0], AllNotesOff);
    EXPECT_EQ(sent[1], xg("20 43 01"));
    EXPECT_EQ(sent[14], xg("2E 1E"));  // send to reverb, field 14
    EXPECT_EQ(sent[20], "B4 5D 28");

    dialogs.shown.clear();
    // Having a name, the loaded slot now asks to update or recall rather than to store.
    dialogs.answers = {Dialogs::Answer::Yes};
    presets.items(Block::Chorus)[0].click();
    EXPECT_EQ(dialogs.shown, Shown{"ask Update or Recall Preset?: Yes Update - No Recall"});
}

TEST_F(EffectPresetsTest, AVarFileOf9And7150RecallsDelayLcrWithTwoDataBytes) {
    fx.variationList.select(1);                  // Hall1: the first knob at most 69 until Delay LCR comes
    // Loading fills the block's current slot, and even a cancelled store makes the clicked slot
    // current. That is why the file ends up in slot 4 and slot 0 stays empty.
    presets.items(Block::Variation)[4].click();  // cancelled: slot 4 becomes the current one
    out.sent.clear();
    // Field 8, the 63, belongs to member 78. Its knob can hold only 10 under Delay LCR, so knob
    // and message show 10 while the slot keeps 63.
    PresetValues fields{9, 7150, 0, 0, 0, 0, 0, 63, 0, 0, 0, 64, 64, 0, 0, 0, 0, 0, 0, 64};
    const std::string path = writeFile("delay.var", test::presetText(fields, "\n"));
    dialogs.paths = {path};
    fx.loadEffectItems[2].click();

    EXPECT_EQ(fx.variationList.text(), "Delay LCR");
    EXPECT_EQ(fx.variationKnobs.at(66).value(), 7150);
    EXPECT_EQ(sentTo(0x42), Sent{xg("42 37 6E")});
    EXPECT_EQ(fx.variationKnobs.at(78).value(), 10);  // 63 held within HIGH DAMP's 0-10
    EXPECT_EQ(sentTo(0x4E), Sent{xg("4E 00 0A")});
    EXPECT_EQ(presets.slot(Block::Variation, 4), fields);  // the slot keeps the file's values
    EXPECT_EQ(presets.items(Block::Variation)[4].caption(), path);
    EXPECT_EQ(presets.items(Block::Variation)[0].caption(), "empty");
}

TEST_F(EffectPresetsTest, CancellingTheFileDialogChangesNothing) {
    // No path is scripted, so the dialog counts as cancelled. The preparation has run by then,
    // hence the All Notes Off.
    fx.loadEffectItems[0].click();
    EXPECT_EQ(dialogs.shown, (Shown{"busy", "open Load Reverb | REV Files (*.rev)|*.rev", "default pointer"}));
    EXPECT_EQ(out.take(), Sent{AllNotesOff});
    EXPECT_EQ(presets.items(Block::Reverb)[0].caption(), "empty");
}

TEST_F(EffectPresetsTest, AFileThatDoesNotParseChangesNothingAndSaysWhy) {
    const PresetValues hall{1, 10, 5, 20, 52, 60, 37, 63, 63, 30, 64, 64, 63, 63, 3, 63, 63, 63, 63, 40};
    const std::string full = test::presetText(hall);
    struct Case {
        const char* what;
        std::string text;  // the file's text; none: no file at that path
        std::string said;  // after the path; empty: the file loads
    };
    // Cutting the text at its last "40" removes field 20. Putting "12" in place of the leading 1
    // gives a type one past the end of the 12 reverb types. The negative text also stops after six
    // fields, yet the message names field 5: the first problem in field order is the one reported.
    // Whatever follows field 20 is ignored.
    const Case cases[] = {
        {"too few fields", full.substr(0, full.rfind("40")),
         " was not loaded: field 20 is missing: the file holds 19 "
         "of the 20 fields."},
        {"a word", "1,10,ten,20\r\n", " was not loaded: field 3 \"ten\" is not a whole number."},
        {"a negative number", "1,10,5,20,-52,60",
         " was not loaded: field 5 \"-52\" is negative: the fields are "
         "whole numbers from 0."},
        {"a type index out of range", "12" + full.substr(1),
         " was not loaded: field 1 (12) is no reverb type: the list holds types 0 to 11."},
        {"an empty file", "", " was not loaded: field 1 is missing: the file holds 0 of the 20 fields."},
        {"CR LF", full, ""},
        {"LF", test::presetText(hall, "\n"), ""},
        {"commas on one line", test::presetText(hall, "\n", 20), ""},
        {"trailing garbage after field 20", full + "junk, -5\r\n", ""},
    };
    // Numbers the files so that every case has its own path, which appears in the message or the
    // caption.
    int fileNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Slot 0 holds a stored preset under the panel as start-up left it.
        EffectsPanel panel{midi, session, knobValue};
        panel.fillAndSelectTypes();
        // Tied to the panel made for this case, so a file loaded in an earlier round cannot affect
        // this one.
        EffectPresets reverbPresets{panel, dialogs, [this] { midi.allNotesOff(session.currentPart); }};
        dialogs.texts = {"Mine"};
        reverbPresets.items(Block::Reverb)[0].click();
        // A copy, not a reference, so that it still holds the old values after the load.
        const PresetValues before = reverbPresets.slot(Block::Reverb, 0);
        out.sent.clear();
        dialogs.shown.clear();

        const std::string path = writeFile("preset" + std::to_string(++fileNumber) + ".rev", c.text);
        dialogs.paths = {path};
        panel.loadEffectItems[0].click();

        Shown shown{"busy", "open Load Reverb | REV Files (*.rev)|*.rev", "default pointer"};
        // An empty text marks the cases that load: the slot equals the file, the path becomes the
        // caption, and the whole recall goes out.
        if (c.said.empty()) {
            EXPECT_EQ(dialogs.shown, shown);
            EXPECT_EQ(reverbPresets.slot(Block::Reverb, 0), hall);
            EXPECT_EQ(reverbPresets.items(Block::Reverb)[0].caption(), path);
            EXPECT_EQ(out.sent.size(), 1u + 20u);
            continue;
        }
        shown.push_back("message Load Reverb: " + path + c.said);
        EXPECT_EQ(dialogs.shown, shown);
        EXPECT_EQ(reverbPresets.slot(Block::Reverb, 0), before);
        EXPECT_EQ(reverbPresets.items(Block::Reverb)[0].caption(), "Mine");
        EXPECT_EQ(out.take(), Sent{AllNotesOff});
        // The first knob still has its start-up value; applying the file even in part would have
        // set it to 10.
        EXPECT_EQ(panel.fxKnobs.at(2).value(), 0);
    }
}

TEST_F(EffectPresetsTest, AMissingFileSaysFileNotFoundAndAFolderThatItCannotBeRead) {
    // The two clicks use these paths in order: first a file that does not exist, then a path that
    // exists but is a directory.
    dialogs.paths = {(folder / "gone.var").string(), folder.string()};
    fx.loadEffectItems[2].click();
    fx.loadEffectItems[2].click();
    EXPECT_EQ(dialogs.shown,
              (Shown{"busy", "open Load Variation | VAR Files (*.var)|*.var", "default pointer",
                     "message Load Variation: File not found", "busy", "open Load Variation | VAR Files (*.var)|*.var",
                     "default pointer", "message Load Variation: " + folder.string() + " could not be read."}));
    EXPECT_EQ(presets.items(Block::Variation)[0].caption(), "empty");
    // The preparation runs once for each attempt, even though neither loads anything.
    EXPECT_EQ(out.take(), (Sent{AllNotesOff, AllNotesOff}));
}

}  // namespace
}  // namespace velto
