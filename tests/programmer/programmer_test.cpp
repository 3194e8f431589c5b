/*
 * Turns the voice and part bars, edits a knob and presses the store button, then compares the
 * recorded messages, captions, bank slots and session state with fixed expectations. Tests that
 * need voices call putBank first, which fills the slots directly and sets bankLoaded; without it,
 * selecting and storing have no effect. Sent messages pile up in the host until sentWholly or a
 * clear empties the record, so a check covers what came since the last emptying.
 */
#include <gtest/gtest.h>

#include "programmer_fixture.h"

namespace velto {
namespace {

using test::nameIn;
using test::ProgrammerTest;
using Sent = std::vector<std::string>;
using Answer = Dialogs::Answer;

TEST_F(ProgrammerTest, SelectingAVoiceSendsItThenSelectsItOnThePart) {
    putBank();
    programmer.voiceSelect.setValue(4);
    // Runs before sentWholly, which drops the shorter dumps and empties the record; here the
    // partial ones are checked too.
    for (const Bytes& m : host.out.sent) {
        if (m.front() == 0xF0) {
            EXPECT_EQ(m[7], 4) << "every dump goes to user voice 4";
        }
    }
    // 7B is All Notes Off, controllers 00 and 20 are the two halves of bank select, and C0 picks
    // program 4. The dumps come first, so the voice is in place when the part is told to use it.
    EXPECT_EQ(sentWholly(), (Sent{"B0 7B 00", "voice 4: 381", "voice 4: 381", "B0 00 3F", "B0 20 00", "C0 04"}));
    EXPECT_EQ(programmer.presetName.caption(), "PRESET 5");
    EXPECT_EQ(programmer.renameBox.text(), "Voice 04  ");
    EXPECT_EQ(session.programNumber, 4);
    // partVoice counts parts from 1 while partSelect counts from 0, so bar position 0 belongs to
    // entry 1.
    EXPECT_EQ(programmer.partVoice[1], 4);
    EXPECT_EQ(nameIn(voice), "Voice 04  ");
    EXPECT_EQ(host.in.actions, (Sent{"reset", "start"}));
    EXPECT_TRUE(session.editSendEnabled);
    EXPECT_EQ(session.elementOffset, 0);
}

TEST_F(ProgrammerTest, BeforeABankTheVoiceBarChangesNothing) {
    programmer.voiceSelect.setValue(4);
    EXPECT_TRUE(host.out.sent.empty());
    EXPECT_EQ(session.programNumber, 0);
    EXPECT_EQ(programmer.presetName.caption(), "PRESET 1");
    EXPECT_EQ(programmer.renameBox.text(), "Load Bank!");
}

TEST_F(ProgrammerTest, EachPartBringsBackItsOwnVoice) {
    putBank();
    programmer.voiceSelect.setValue(4);
    host.out.sent.clear();
    // Part 2 never had a voice: slot 0. The bar moves from 4 to 0, so voice
    // selection runs inside, then the part's own load.
    programmer.partSelect.setValue(1);
    // The first two All Notes Off end the part being left and the part being entered; the third
    // belongs to the voice selection that the moving bar sets off.
    EXPECT_EQ(sentWholly(),
              (Sent{"B0 7B 00", "B1 7B 00", "B1 7B 00", "voice 0: 381", "voice 0: 381", "B1 00 3F", "B1 20 00", "C1 00",
                    "voice 0: 381", "voice 0: 381", "B1 00 3F", "B1 20 00", "C1 00"}));
    EXPECT_EQ(programmer.partNumber.caption(), "2");
    EXPECT_EQ(programmer.presetName.caption(), "PRESET 1");
    EXPECT_EQ(programmer.renameBox.text(), "Voice 00  ");
    EXPECT_EQ(programmer.partVoice[2], 0);

    programmer.partSelect.setValue(0);
    EXPECT_EQ(session.programNumber, 4);
    EXPECT_EQ(programmer.voiceSelect.value(), 4);
    EXPECT_EQ(programmer.presetName.caption(), "PRESET 5");
    EXPECT_EQ(nameIn(voice), "Voice 04  ");
    EXPECT_TRUE(session.editSendEnabled);

    // A part whose voice the bar already shows loads it once.
    programmer.partVoice[3] = 4;
    host.out.sent.clear();
    programmer.partSelect.setValue(2);
    // With the bar at rest the inner selection and its own All Notes Off drop out, leaving a
    // single load on the third channel.
    EXPECT_EQ(sentWholly(),
              (Sent{"B0 7B 00", "B2 7B 00", "voice 4: 381", "voice 4: 381", "B2 00 3F", "B2 20 00", "C2 04"}));
}

// On a DIN link the wire is busy when the part's All Notes Off is queued; the
// stop of what plays on the way must not throw it away.
TEST_F(ProgrammerTest, APartSelectionOnABusyWireStillEndsTheNotesOfBothParts) {
    putBank();
    form.output.setPacing(Pacing{});
    programmer.partSelect.setValue(1);
    // Paced messages leave after setValue has returned, so the record is complete only once the
    // queue has drained.
    ASSERT_TRUE(form.output.waitUntilSent(std::chrono::seconds(5)));
    const Sent sent = sentWholly();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(Sent(sent.begin(), sent.begin() + 3), (Sent{"B0 7B 00", "B1 7B 00", "B1 7B 00"}));
}

TEST_F(ProgrammerTest, PlayingIsToldAroundSelectionsAndStores) {
    putBank();
    Sent told;
    programmer.onVoiceSelecting = [&] { told.push_back("voice selecting"); };
    programmer.onVoiceSelected = [&] { told.push_back("voice selected"); };
    programmer.onPartSelected = [&] { told.push_back("part selected"); };
    // The number of dialogs shown so far tells the order: 0 means the callback ran before the
    // store question.
    programmer.onStoring = [&] { told.push_back("storing " + std::to_string(host.dialogs.shown.size())); };
    programmer.voiceSelect.setValue(2);
    // Matches the bar, so the part change does not move it and no second voice selection is told.
    programmer.partVoice[2] = 2;
    programmer.partSelect.setValue(1);
    programmer.storeButton.click();  // answered No
    EXPECT_EQ(told, (Sent{"voice selecting", "voice selected", "part selected", "storing 0"}));
    EXPECT_EQ(host.dialogs.shown, (Sent{"ask Store Preset: Store Voice?"}));
}

TEST_F(ProgrammerTest, StoreWritesTheVoiceAndItsNameIntoTheSlot) {
    const struct {
        std::string typed;
        // Ten bytes: longer names are cut and shorter ones padded with spaces. A character outside
        // printable ASCII becomes one question mark, however many bytes it took.
        std::string inImage;
    } names[] = {
        {"Sixteen letters!", "Sixteen le"},
        {"Pad", "Pad       "},
        {"", "          "},
        {"Gr\u00fc\u00dfe\u2192Pad", "Gr??e?Pad "},  // letters of two and three UTF-8 bytes
        {"Tab\there", "Tab?here  "},
    };
    putBank();
    host.in.devices = {"Keys"};
    host.in.open();
    for (const auto& name : names) {
        programmer.voiceSelect.setValue(6);
        form.voicePanel.boundKnobs.at(KnobId::FilterEgRate1).setValue(40);  // an edit to keep
        programmer.renameBox.setText(name.typed);
        host.in.actions.clear();
        // Selecting and editing send messages of their own, so the record is emptied just before
        // the store.
        host.out.sent.clear();
        host.dialogs.answers = {Answer::Yes};
        programmer.storeButton.click();
        EXPECT_EQ(nameIn(voice), name.inImage) << name.typed;
        EXPECT_EQ(bank.slotImage(6), voice) << name.typed;
        // Data bytes inside a SysEx message must stay below 0x80, or the slot could not go out as
        // a dump.
        for (std::uint8_t b : bank.slotImage(6)) ASSERT_LT(b, 0x80) << name.typed;
        // The name list keeps the text as typed, so it can be longer than the ten bytes in the
        // image.
        EXPECT_EQ(bank.voiceNames[6], name.typed);
        EXPECT_EQ(programmer.renameBox.text(), name.typed);
        EXPECT_EQ(bank.readBankByte(6, 0x6D), 40);
        EXPECT_TRUE(host.out.sent.empty()) << "storing sends nothing";
        EXPECT_EQ(host.in.actions, (Sent{"reset", "start"}));
        // Moves the bar away, so that setValue(6) in the next round is a change and loads the slot
        // again.
        programmer.voiceSelect.setValue(0);
    }
}

TEST_F(ProgrammerTest, AnsweringNoStoresNothing) {
    putBank();
    programmer.voiceSelect.setValue(6);
    form.voicePanel.boundKnobs.at(KnobId::FilterEgRate1).setValue(40);
    programmer.renameBox.setText("Other");
    const auto slot = bank.voiceBank[6];
    const Bytes edited = voice;
    host.in.open();
    host.in.actions.clear();
    programmer.storeButton.click();
    EXPECT_EQ(bank.voiceBank[6], slot);
    EXPECT_EQ(bank.voiceNames[6], "Voice 06  ");
    EXPECT_EQ(voice, edited);
    EXPECT_EQ(host.in.actions, (Sent{"reset"}));  // the input stays as the reset left it
    EXPECT_EQ(form.title.caption(), "Velto Editor");
}

TEST_F(ProgrammerTest, StoreBeforeABankAsksNothing) {
    programmer.storeButton.click();
    EXPECT_TRUE(host.dialogs.shown.empty());
    EXPECT_TRUE(bank.slotImage(0).empty());
}

TEST_F(ProgrammerTest, AStoredShortVoiceLoadsBackAsShort) {
    putBank();
    programmer.voiceSelect.setValue(3);
    form.voicePanel.utilityItems[3].click();  // Initialize Element1: 221 bytes
    host.dialogs.answers = {Answer::Yes};
    programmer.storeButton.click();
    // The slot held 381 bytes before, so storing 221 must also empty the cells behind them;
    // otherwise the old tail would return with the next selection.
    EXPECT_EQ(bank.slotImage(3).size(), 221u);
    // Leaves the slot and comes back, so the voice is read from the bank and is not just the one
    // still being edited.
    programmer.voiceSelect.setValue(0);
    programmer.voiceSelect.setValue(3);
    EXPECT_EQ(voice.size(), 221u);
}

}  // namespace
}  // namespace velto
