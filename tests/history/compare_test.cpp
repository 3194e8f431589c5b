#include <gtest/gtest.h>

#include "history/history_fixture.h"

namespace velto {
namespace {

using namespace test;
using Sent = std::vector<std::string>;

constexpr KnobId Cutoff = KnobId::FilterCutoff, AmpLevel2 = KnobId::AmpEgLevel2;

class CompareTest : public HistoryTest {
protected:
    Compare& compare = history.compare;

    // The last message sent since the last call, and the module follows all of them.
    std::string lastSent() {
        const Sent all = sent();
        return all.empty() ? "" : all.back();
    }
};

// Before any bank, a slot's stored voice is the one start-up made.
TEST_F(CompareTest, DownShowsAndSendsTheStoredVoiceUpBringsBackTheEditedOne) {
    turn(Cutoff, {10});
    turn(AmpLevel2, {20});
    const Bytes edited = voice;
    sent();

    compare.button.click();
    EXPECT_TRUE(compare.down());
    EXPECT_TRUE(compare.menuItem.checked());
    EXPECT_EQ(lastSent(), "voice 0: 381");
    EXPECT_EQ(voice, startup);
    EXPECT_EQ(moduleVoice(), startup);
    EXPECT_EQ(knob(Cutoff).value(), startup[0x60]);
    EXPECT_EQ(knob(AmpLevel2).value(), startup[0x89]);

    compare.menuItem.click();  // the Edit menu's item releases it too
    EXPECT_FALSE(compare.down());
    EXPECT_FALSE(compare.button.checked());
    EXPECT_FALSE(compare.menuItem.checked());
    EXPECT_EQ(lastSent(), "voice 0: 381");
    EXPECT_EQ(voice, edited);
    EXPECT_EQ(moduleVoice(), edited);
    EXPECT_EQ(knob(Cutoff).value(), 10);
    // Comparing is no step: undo still takes back the last edit.
    EXPECT_EQ(undoText(), "Undo AMPLIFIER EG LEVEL2");
    EXPECT_EQ(history.undoCount(), 2u);
}

TEST_F(CompareTest, WithABankTheStoredVoiceIsTheSlotsAsLastStored) {
    putBank();
    programmer.voiceSelect.setValue(6);
    turn(Cutoff, {1});
    programmer.renameBox.setText("Six");
    host.dialogs.answers.push_back(Dialogs::Answer::Yes);
    programmer.storeButton.click();
    turn(Cutoff, {2});
    const Bytes edited = voice;
    teach();

    compare.button.click();
    EXPECT_EQ(lastSent(), "voice 6: 381");
    EXPECT_EQ(voice[0x60], 1);
    EXPECT_EQ(nameIn(voice), "Six       ");
    EXPECT_EQ(moduleVoice(), voice);
    compare.button.click();
    EXPECT_EQ(voice, edited);
    EXPECT_EQ(moduleVoice(), edited);
}

// Turning a knob while comparing first releases COMPARE, and the turn goes
// into the edited voice; the stored voice is untouched.
TEST_F(CompareTest, AKnobTurnWhileComparingReleasesItFirst) {
    putBank();
    programmer.voiceSelect.setValue(3);
    turn(Cutoff, {30});
    const Bytes stored = bank.slotImage(3);
    compare.button.click();
    ASSERT_EQ(voice[0x60], stored[0x60]);
    teach();

    KnobControl& level = knob(AmpLevel2);
    level.beginGesture();
    EXPECT_FALSE(compare.down());
    EXPECT_EQ(form.statusText.caption(), "COMPARE released: the edit goes into the edited voice");
    EXPECT_EQ(voice[0x60], 30);  // the edited voice is back before the knob moves
    level.setValue(5);
    level.endGesture();
    EXPECT_EQ(voice[0x60], 30);
    EXPECT_EQ(voice[0x89], 5);
    EXPECT_EQ(bank.slotImage(3), stored);
    EXPECT_EQ(moduleVoice(), voice);
    EXPECT_EQ(undoText(), "Undo AMPLIFIER EG LEVEL2");
    history.undo();
    EXPECT_EQ(voice[0x60], 30);  // back to the edited voice, not the stored one
    EXPECT_EQ(undoText(), "Undo FILTER CUTOFF");
}

// A turn that reaches the knob without a gesture (set from code, or by
// assistive technology) lands on the edited voice too.
TEST_F(CompareTest, AKnobSetWhileComparingLandsOnTheEditedVoice) {
    turn(Cutoff, {30});
    compare.button.click();
    knob(Cutoff).setValue(70);
    EXPECT_FALSE(compare.down());
    EXPECT_EQ(voice[0x60], 70);
    EXPECT_EQ(knob(Cutoff).value(), 70);
    EXPECT_EQ(moduleVoice(), voice);
    history.undo();
    EXPECT_EQ(voice[0x60], 30);
}

// Looking at the other element of the stored voice is no edit.
TEST_F(CompareTest, SelectingTheOtherElementKeepsComparing) {
    turn(Cutoff, {30});
    compare.button.click();
    panel.elementSelect.select(1);
    EXPECT_TRUE(compare.down());
    EXPECT_EQ(knob(Cutoff).value(), startup[0xB0]);
    compare.button.click();
    EXPECT_EQ(voice[0x60], 30);
    EXPECT_EQ(undoText(), "Undo FILTER CUTOFF");
}

// Save Voice saves what the user made, not the voice shown for comparing.
TEST_F(CompareTest, SaveVoiceWhileComparingReleasesItAndSavesTheEditedVoice) {
    putBank();
    programmer.voiceSelect.setValue(3);
    turn(Cutoff, {30});
    const Bytes edited = voice;
    compare.button.click();
    ASSERT_NE(voice, edited);
    choose((folder / "Edited.syx").string());
    files.saveVoiceItem.click();
    EXPECT_FALSE(compare.down());
    EXPECT_EQ(form.statusText.caption(), "COMPARE released: the edited voice is saved");
    EXPECT_EQ(voice, edited);
    const Bytes file = bytesOf(folder / "Edited.syx");
    ASSERT_EQ(file.size(), 392u);
    EXPECT_EQ(Bytes(file.begin() + 9, file.begin() + 390), edited);
    EXPECT_EQ(undoText(), "Undo FILTER CUTOFF") << "saving is no step";
}

TEST_F(CompareTest, UndoWhileComparingReleasesItAndUndoesTheEditedVoice) {
    turn(Cutoff, {30});
    turn(Cutoff, {40});
    compare.button.click();
    history.undo();
    EXPECT_FALSE(compare.down());
    EXPECT_EQ(voice[0x60], 30);
    EXPECT_EQ(moduleVoice(), voice);
}

}  // namespace
}  // namespace velto
