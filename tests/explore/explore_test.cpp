// Explore in the started editor: each action reaches the panel and the
// module as an edit does and is one undo step; COMPARE, locks and seeds.

#include <gtest/gtest.h>

#include "explore/breeding.h"
#include "explore/good_voice.h"
#include "history/history_fixture.h"
#include "voice/address_map.h"
#include "voice/dump_format.h"

namespace velto {
namespace {

using namespace test;
using namespace explore;

// Runs the Explore controls of a started editor on top of the history fixture, which supplies the
// form, the edited voice, the bank and the simulated module. Tests click menu items and buttons
// and then compare voice, panel, module and undo text, which must agree after each edit.
class ExploreTest : public HistoryTest {
protected:
    Explore& explore = form.explore;
    std::vector<Bytes> stored;  // what the bank slots hold

    void SetUp() override {
        HistoryTest::SetUp();
        // A known seed makes the first action repeatable and its status text predictable. It is
        // set after the base SetUp, which has prepared the form by then.
        explore.setSeed(1234);
    }

    // A bank of 32 audible voices, as a bank load leaves it.
    void putGoodBank() {
        RandomSource random(42);
        for (int slot = 0; slot < 32; ++slot) {
            Bytes image = fixtureImage(slot);
            // Randomising leaves the name alone, so each slot keeps the name of its fixture image
            // while its parameters become a new audible sound.
            image = *makeGood(randomise(image, {}, random), {});
            for (int a = 0; a < VoiceSize; ++a) bank.writeBankByte(slot, a, image[std::size_t(a)]);
            bank.updateVoiceName(slot);
            // Pushed in slot order, so stored[n] is the voice of slot n as long as the bank is
            // filled once in a test.
            stored.push_back(image);
        }
        // The bytes were written straight into the bank, so the flag that a load would leave set
        // has to be set here.
        session.bankLoaded = true;
    }

    // The panel shows the edited voice: every knob at its byte of the element shown.
    void expectPanelShowsVoice() {
        for (auto& [id, knob] : panel.boundKnobs) {
            // A knob's row gives the address and the session's offset picks the element, so only
            // the element on show is compared.
            const int address = elementAddress(knobRow(id).address, session.elementOffset);
            EXPECT_EQ(knob.value(), voice[std::size_t(address)]) << knobRow(id).spoken;
        }
    }
};

TEST_F(ExploreTest, RandomiseIsOneStepOnThePanelAndTheModuleAndUndoTakesItBack) {
    const Bytes before = voice;
    explore.randomiseItem.click();
    EXPECT_NE(voice, before);
    EXPECT_TRUE(audible(voice) && valid(voice));
    EXPECT_EQ(nameIn(voice), nameIn(before));
    expectPanelShowsVoice();
    EXPECT_EQ(moduleVoice(), voice);
    EXPECT_EQ(undoText(), "Undo Randomise");
    // The status names the seed that was used, while the readout already holds the one for the
    // next action.
    EXPECT_EQ(form.statusText.caption(), "Randomise, seed 1234");
    EXPECT_NE(explore.seedReadout.caption(), "1234");  // the next action draws a new voice

    history.undo();
    EXPECT_EQ(voice, before);
    expectPanelShowsVoice();
    EXPECT_EQ(moduleVoice(), voice);
    EXPECT_EQ(undoText(), "(disabled)");
}

TEST_F(ExploreTest, TheSameSeedVoiceAndLocksMakeTheSameVoice) {
    explore.toggleLock(Lock::Oscillator);
    explore.mutateItem.click();
    const Bytes once = voice;
    history.undo();
    // Undo brings back the source voice but not the seed, which moved on with the first mutation.
    // Both must match, with the same lock still closed, to get the same result.
    explore.setSeed(1234);
    explore.mutateItem.click();
    EXPECT_EQ(voice, once);
    history.undo();
    explore.mutateItem.click();  // the seed after 1234
    EXPECT_NE(voice, once);
}

TEST_F(ExploreTest, MutateReadsItsStrengthAndSetSeedAsksForANumber) {
    explore.strength.setValue(35);
    EXPECT_EQ(explore.mutateItem.caption(), "Mutate 35 %");
    // The two answers are used one per click: "seven" is refused and leaves 1234 in place, then "
    // 77 " is accepted without its blanks.
    host.dialogs.texts = {"seven", " 77 "};
    explore.seedItem.click();
    EXPECT_EQ(explore.seed(), 1234u);
    EXPECT_EQ(host.dialogs.shown.back(),
              "message Set Seed: \"seven\" is not a seed: type a whole number from 0 to 4294967295.");
    explore.seedItem.click();
    EXPECT_EQ(explore.seed(), 77u);
    EXPECT_EQ(explore.seedReadout.caption(), "77");
}

TEST_F(ExploreTest, LocksAreMenuItemsKeptWithTheSettings) {
    MenuItem& filter = explore.lockItems[std::size_t(Lock::Filter)];
    EXPECT_EQ(filter.caption(), "FILTER");
    filter.click();
    explore.lockItems[std::size_t(Lock::Element2)].click();
    EXPECT_TRUE(filter.checked());
    EXPECT_EQ(host.settings.values.at({"Velto", "Explore", "Locks"}), "FILTER,ELEMENT 2");

    const Bytes before = voice;
    // One run might leave a parameter as it was by chance; twenty in a row make a lock that does
    // not hold very likely to show.
    for (int run = 0; run < 20; ++run) explore.randomiseItem.click();
    for (const Param& param : params()) {
        // Covers FILTER in both elements and all of element index 1, which is the one the panel
        // calls ELEMENT 2.
        if (param.section == Lock::Filter || param.element == 1) {
            EXPECT_EQ(voice[std::size_t(param.address)], before[std::size_t(param.address)]);
        }
    }

    // Built on the same platform object, so it finds the settings that the first window wrote.
    VeltoWindow again(host.platform());  // a new session reads them back
    again.startUp();
    EXPECT_TRUE(again.explore.locks().closed(Lock::Filter));
    EXPECT_TRUE(again.explore.lockItems[std::size_t(Lock::Element2)].checked());
    EXPECT_FALSE(again.explore.locks().closed(Lock::Lfo));
}

TEST_F(ExploreTest, AnActionWhileComparingReleasesCompareAndChangesTheEditedVoice) {
    putGoodBank();
    programmer.voiceSelect.setValue(3);
    knob(KnobId::FilterCutoff).setValue(99);  // an edit, so the edited and the stored voice differ
    const Bytes edited = voice;
    history.compare.button.click();
    ASSERT_TRUE(history.compare.down());
    explore.toggleLock(Lock::Filter);
    explore.randomiseItem.click();
    EXPECT_FALSE(history.compare.down());
    // COMPARE had the stored voice on show when the action began. A result of 99 means the action
    // went back to the edited voice before it applied the lock.
    EXPECT_EQ(voice[0x60], 99);  // the edited voice's locked CUTOFF, not the stored one's
    // Randomise writes to the edited voice only, so the bank slot still holds what was put there.
    EXPECT_EQ(bank.slotImage(3), stored[3]);
    EXPECT_EQ(moduleVoice(), voice);
    history.undo();
    EXPECT_EQ(voice, edited);
    // COMPARE still shows the stored voice.
    history.compare.button.click();
    EXPECT_EQ(voice, Bytes(stored[3].begin(), stored[3].end()));
}

TEST_F(ExploreTest, WhenTheLocksKeepTheVoiceSilentNothingChangesAndTheStatusSaysWhy) {
    knob(KnobId::ElementLevel).setValue(0);  // element 1's LEVEL
    panel.elementSwitch.select(0);           // element 1 alone
    const Bytes silent = voice;
    const std::size_t steps = history.undoCount();
    // Output keeps the level at 0 and Common keeps element 1 as the only one switched on, so
    // neither raising the level nor turning to element 2 is possible.
    explore.toggleLock(Lock::Output);
    explore.toggleLock(Lock::Common);
    // Empties the record of messages that the knob and the switch caused, so the check below sees
    // only what randomise sends.
    sent();
    explore.randomiseItem.click();
    EXPECT_EQ(voice, silent);
    EXPECT_EQ(history.undoCount(), steps);
    EXPECT_EQ(sent(), std::vector<std::string>{});
    EXPECT_EQ(form.statusText.caption(), "No audible voice can be made with these locks: open a lock and try again");
}

TEST_F(ExploreTest, AMorphDragIsOneStepAndItsEndsAreItsVoices) {
    putGoodBank();
    teach();
    const Bytes origin = voice;
    explore.showPanel();
    explore.morphTarget.select(6);
    explore.beginMorphGesture();
    // Twenty slider positions fall between one begin and one end, and together they must make a
    // single undo step.
    for (int position = 5; position <= 100; position += 5) explore.morphSlider.setValue(position);
    explore.endMorphGesture();
    // Only the parameters become those of the target; the name stays that of the voice being
    // edited.
    for (const Param& param : params())
        EXPECT_EQ(voice[std::size_t(param.address)], stored[6][std::size_t(param.address)]) << param.address;
    EXPECT_EQ(nameIn(voice), nameIn(origin));
    EXPECT_EQ(moduleVoice(), voice);
    expectPanelShowsVoice();
    EXPECT_EQ(undoText(), "Undo Morph");

    explore.morphItem.click();    // showing the panel again keeps the morph's start
    explore.beginMorphGesture();  // back to the start, in a second gesture
    explore.morphSlider.setValue(40);
    // The voice now equals slot 6, so 0 can lead back to the origin only if the morph still
    // remembers the start it had before the first gesture.
    explore.morphSlider.setValue(0);
    explore.endMorphGesture();
    EXPECT_EQ(voice, origin);
    // Each gesture is a step of its own: the first undo returns to the end of the first drag, the
    // second to the origin.
    history.undo();
    for (const Param& param : params())
        EXPECT_EQ(voice[std::size_t(param.address)], stored[6][std::size_t(param.address)]);
    history.undo();
    EXPECT_EQ(voice, origin);
    EXPECT_EQ(moduleVoice(), voice);
    EXPECT_EQ(undoText(), "(disabled)");
}

TEST_F(ExploreTest, ThePadMorphsAmongTheEditedVoiceAndThreeOthers) {
    putGoodBank();
    explore.showPanel();
    explore.padCorners[0].select(1);
    explore.padCorners[1].select(2);
    explore.padCorners[2].select(3);
    explore.beginMorphGesture();
    // A stop on the way must leave no trace: the last position alone decides the result, which at
    // (1, 1) is the voice of the third list.
    explore.pad.moveTo(0.3, 0.6);
    explore.pad.moveTo(1, 1);
    explore.endMorphGesture();
    for (const Param& param : params())
        EXPECT_EQ(voice[std::size_t(param.address)], stored[3][std::size_t(param.address)]);
    EXPECT_EQ(moduleVoice(), voice);
    EXPECT_EQ(undoText(), "Undo Morph");
}

TEST_F(ExploreTest, EvolveAuditionsWithoutEditingKeepsOneAsAStepAndGoesBack) {
    putGoodBank();
    const Bytes edited = voice;
    explore.showPanel();
    explore.parents[0].select(5);  // bank voice 5 ("none" comes first)
    explore.evolveItem.click();
    ASSERT_TRUE(explore.evolution().started());
    EXPECT_EQ(explore.generationReadout.caption(), "1");
    sent();

    explore.candidateButtons[2].click();
    // A copy, since the candidates are replaced further down and this one is compared again after
    // going back.
    Bytes heard = explore.evolution().candidate(2);
    // An audition sends one whole voice of 381 bytes and nothing else, while the edited voice
    // stays as it is.
    EXPECT_EQ(sent(), std::vector<std::string>{"voice 0: 381"});
    EXPECT_EQ(module, heard);
    EXPECT_EQ(voice, edited);  // the edited voice waits
    EXPECT_EQ(explore.playingReadout.caption(), "CANDIDATE 3");

    explore.keepButton.click();
    EXPECT_EQ(explore.playingReadout.caption(), "EDITED");
    EXPECT_EQ(voice, heard);
    expectPanelShowsVoice();
    EXPECT_EQ(moduleVoice(), voice);
    EXPECT_EQ(undoText(), "Undo Evolve Keep");

    explore.likeBoxes[2].click();
    explore.likeBoxes[6].click();
    EXPECT_TRUE(explore.evolution().liked(6));
    // Breeding on clears the like boxes for the new candidates, and going back has to check them
    // again as they were.
    explore.nextButton.click();
    EXPECT_EQ(explore.generationReadout.caption(), "2");
    EXPECT_FALSE(explore.likeBoxes[6].checked());
    explore.backButton.click();
    EXPECT_EQ(explore.generationReadout.caption(), "1");
    EXPECT_EQ(explore.evolution().candidate(2), heard);
    EXPECT_TRUE(explore.likeBoxes[6].checked());

    // A single undo reaches the voice from before Keep, so liking, breeding on and going back have
    // added no undo steps.
    history.undo();
    EXPECT_EQ(voice, edited);
    EXPECT_EQ(moduleVoice(), voice);
}

TEST_F(ExploreTest, ClosingThePanelWhileAuditioningGivesTheModuleTheEditedVoiceAgain) {
    // No bank is loaded and no parent chosen, so evolving has to work from the edited voice alone.
    explore.evolveItem.click();
    explore.candidateButtons[0].click();
    EXPECT_NE(moduleVoice(), voice);
    explore.closeButton.click();
    EXPECT_FALSE(explore.frame.visible());
    EXPECT_EQ(moduleVoice(), voice);
}

TEST_F(ExploreTest, AnEditOrAnUndoWhileACandidatePlaysGivesTheModuleThePanelsVoice) {
    explore.evolveItem.click();
    explore.candidateButtons[4].click();
    ASSERT_NE(moduleVoice(), voice);
    // Turning a knob ends the audition, and the module must get the edited voice with the new
    // value rather than the candidate with one parameter changed.
    turn(KnobId::FilterCutoff, {20, 30});
    EXPECT_EQ(explore.playingReadout.caption(), "EDITED");
    EXPECT_EQ(moduleVoice(), voice);

    explore.candidateButtons[1].click();
    ASSERT_NE(moduleVoice(), voice);
    // Takes back the knob turn and ends the second audition too; -1 then means that no candidate
    // is playing.
    history.undo();
    EXPECT_EQ(moduleVoice(), voice);
    EXPECT_EQ(explore.auditioned(), -1);
}

TEST_F(ExploreTest, AVoiceFromAFileGetsTheChecksumOfItsNewBytes) {
    putGoodBank();
    voice.push_back(0x55);  // as a file load leaves it: the image and the file's checksum byte
    explore.randomiseItem.click();
    // 381 bytes of image and one of checksum. The action must keep this length, or the last byte
    // would be lost or taken for voice data.
    ASSERT_EQ(voice.size(), 382u);
    sent();
    sendVoice(form.midi, voice, session.programNumber);
    // The 0x55 was set without regard to the voice, so the dump that goes out has to carry a
    // checksum worked out from the randomised bytes.
    EXPECT_TRUE(dumpChecksumValid(host.out.sent.back()));
}

}  // namespace
}  // namespace velto
