/*
 * Checks what becomes of voice edits that are not stored into the bank: the asterisk after the
 * preset name, the status line when another voice or bank replaces them, and the questions asked
 * on closing. The tests work the form's controls through the fixture, then read captions, recorded
 * dialogs and voice bytes. Answers to a dialog are set before the action that raises it. Slots
 * count from 0 and captions from 1, so slot 2 reads PRESET 3.
 */
#include <gtest/gtest.h>

#include "history/history_fixture.h"
#include "support/dump_fixtures.h"

namespace velto {
namespace {

using namespace test;
using Sent = std::vector<std::string>;
using Answer = Dialogs::Answer;

constexpr KnobId Cutoff = KnobId::FilterCutoff;
// The tests put the name of the voice being left in front of this, so the leading space belongs to
// the sentence.
constexpr const char* KeptInHistory =
    " that were not stored stay in its history: with it selected, Undo brings them back.";

class UnstoredEdits : public HistoryTest {
protected:
    // `value` differs from every fixture voice's cutoff.
    void edit(int value = 3) { turn(Cutoff, {value}); }
    std::string readout() const { return programmer.presetName.caption(); }
};

TEST_F(UnstoredEdits, TheReadoutMarksAVoiceWhoseEditsAreNotStored) {
    putBank();
    programmer.voiceSelect.setValue(4);
    EXPECT_EQ(readout(), "PRESET 5") << "a voice as selected is not marked, whatever the panel held in range";
    edit();
    EXPECT_EQ(readout(), "PRESET 5 *");
    history.compare.button.click();
    EXPECT_EQ(readout(), "PRESET 5 *") << "the edits wait aside while comparing";
    history.compare.button.click();
    // Comparing has been switched off again by the second click, so this takes back the single
    // knob gesture; the voice then equals its slot and the mark goes.
    history.undo();
    EXPECT_EQ(readout(), "PRESET 5");
    history.redo();
    EXPECT_EQ(readout(), "PRESET 5 *");
    host.dialogs.answers = {Answer::No};
    programmer.storeButton.click();
    EXPECT_EQ(readout(), "PRESET 5 *") << "a store answered No stores nothing";
    host.dialogs.answers = {Answer::Yes};
    programmer.storeButton.click();
    EXPECT_EQ(readout(), "PRESET 5");
}

TEST_F(UnstoredEdits, BeforeAnyBankTheStartUpVoiceIsMarkedOnceEdited) {
    EXPECT_EQ(readout(), "PRESET 1");
    edit();
    EXPECT_EQ(readout(), "PRESET 1 *");
}

// Selecting another voice or part, or loading a bank, over edits not stored
// keeps them in the slot's history and says so.
TEST_F(UnstoredEdits, ReplacingTheEditedVoiceSaysItsEditsStayInItsHistory) {
    putBank();
    programmer.voiceSelect.setValue(2);
    edit(11);
    const Bytes edited = voice;
    programmer.voiceSelect.setValue(3);
    // The message names the voice that was left, slot 2, while the readout already shows the newly
    // selected slot 3.
    EXPECT_EQ(form.statusText.caption(), std::string("The edits to PRESET 3") + KeptInHistory);
    EXPECT_EQ(readout(), "PRESET 4");

    programmer.voiceSelect.setValue(2);
    EXPECT_EQ(readout(), "PRESET 3");
    // Selecting slot 2 again brought up its unedited voice. The step undone here is that
    // replacement, not the knob gesture, so the whole edited voice returns with its cutoff of 11.
    history.undo();
    EXPECT_EQ(voice, edited);
    EXPECT_EQ(readout(), "PRESET 3 *");

    programmer.partSelect.setValue(1);  // part 2 plays slot 0
    EXPECT_EQ(form.statusText.caption(), std::string("The edits to PRESET 3") + KeptInHistory);

    edit(12);
    // Emptied so that the next expectation can be met only by a message set while the bank loads.
    form.statusText.setCaption("");
    loadBank(fileOf("Bank.mid", bankMid(32)));
    EXPECT_EQ(form.statusText.caption(), std::string("The edits to PRESET 1") + KeptInHistory);
    history.undo();
    EXPECT_EQ(voice[0x60], 12);
}

TEST_F(UnstoredEdits, SelectingWithoutEditsOrAfterAStoreSaysNothing) {
    putBank();
    programmer.voiceSelect.setValue(2);
    programmer.voiceSelect.setValue(3);
    edit();
    host.dialogs.answers = {Answer::Yes};
    programmer.storeButton.click();
    programmer.voiceSelect.setValue(4);
    // The word is part of the message about kept edits, so its absence shows that neither the move
    // without edits nor the one after a store left that message standing.
    EXPECT_EQ(form.statusText.caption().find("history"), std::string::npos) << form.statusText.caption();
}

// Closing ends the histories: the edits not stored are asked about.
TEST_F(UnstoredEdits, ClosingAsksToStoreTheEditsOfEachSlotFirst) {
    putBank();
    EXPECT_TRUE(form.queryUnload());
    EXPECT_TRUE(host.dialogs.shown.empty()) << "nothing to ask";
    programmer.voiceSelect.setValue(2);
    edit(11);
    // Kept for comparison at the end, because selecting slot 5 replaces the contents of `voice`.
    const Bytes editedTwo = voice;
    programmer.voiceSelect.setValue(5);
    edit(15);
    const Bytes editedFive = voice;
    constexpr const char* Question =
        "ask Velto: PRESET 3 and PRESET 6 hold edits not stored into the bank, lost when Velto closes. Store them "
        "first?";

    // Cancel makes queryUnload return false, which keeps the editor open; No lets it close and
    // leaves the bank as it was. Both runs ask the same question, hence the two equal entries
    // below.
    host.dialogs.answers = {Answer::Cancel};
    EXPECT_FALSE(form.queryUnload());
    host.dialogs.answers = {Answer::No};
    EXPECT_TRUE(form.queryUnload());
    EXPECT_EQ(host.dialogs.shown, (Sent{Question, Question}));
    EXPECT_EQ(bank.slotImage(2), fixtureImage(2)) << "No stores nothing";

    host.dialogs.shown.clear();
    host.dialogs.answers = {Answer::Yes, Answer::No};  // store them; then the bank is not saved
    EXPECT_TRUE(form.queryUnload());
    EXPECT_EQ(host.dialogs.shown,
              (Sent{Question, "ask Velto: The bank holds stored voices that are not saved. Save the bank first?"}));
    // Slot 5 is the selected one, so the edited voice of slot 2 can't be read from the panel's
    // voice: storing has to reach the edits of slots that were left earlier.
    EXPECT_EQ(bank.slotImage(2), editedTwo);
    EXPECT_EQ(bank.slotImage(5), editedFive);
    EXPECT_EQ(readout(), "PRESET 6");
}

TEST_F(UnstoredEdits, ClosingBeforeAnyBankOffersToSaveTheEditedVoice) {
    edit();
    const Bytes edited = voice;
    constexpr const char* Question =
        "ask Velto: The edited voice is not saved and is lost when Velto closes. Save it as SysEx first?";
    // No file has been chosen at this point, so the Yes leads to no saved file and closing is
    // refused rather than losing the voice.
    host.dialogs.answers = {Answer::Yes};  // and the save dialog is cancelled
    EXPECT_FALSE(form.queryUnload());
    host.dialogs.answers = {Answer::Yes};
    choose((folder / "Edited.syx").string());
    EXPECT_TRUE(form.queryUnload());
    EXPECT_EQ(host.dialogs.shown.front(), Question);
    const Bytes file = bytesOf(folder / "Edited.syx");
    ASSERT_EQ(file.size(), 392u);
    // The voice's 381 bytes run from offset 9 up to 390; with the 9 bytes before them and 2 after,
    // they make the 392 checked above.
    EXPECT_EQ(Bytes(file.begin() + 9, file.begin() + 390), edited);
}

TEST_F(UnstoredEdits, AnIncompleteFirstBankSaysWhyTheVoiceBarDoesNothing) {
    loadBank(fileOf("Five.mid", bankMid(5)));
    // Five voices are not a whole bank, so the session must not count one as loaded, even though
    // the first of them is being edited.
    ASSERT_FALSE(session.bankLoaded);
    ASSERT_FALSE(host.dialogs.shown.empty());
    EXPECT_EQ(host.dialogs.shown.back(),
              "message Load QS300 Bank: \"" + (folder / "Five.mid").string() +
                  "\" holds 5 of the 32 voices of a bank. They are loaded, and the first is edited, but VOICE, STORE "
                  "and the other loads wait for a whole bank.");
    host.dialogs.shown.clear();
    loadBank(fileOf("Bank.mid", bankMid(32)));
    // The record also takes in changes of the pointer, so its last entry is one of those and not a
    // message.
    EXPECT_EQ(host.dialogs.shown.back(), "default pointer") << "a whole bank says nothing";
}

}  // namespace
}  // namespace velto
