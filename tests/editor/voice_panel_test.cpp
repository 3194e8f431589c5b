/*
 * Drives the voice editor through a complete form and checks what comes of it: the bytes of the
 * current voice, the state of the controls, and the dumps caught by a recording output. Element
 * 2's bytes lie 80 above element 1's, while common bytes such as 0x0B and 0x0C have a single
 * address. Selecting an element runs a pass that loads the controls from the bytes, and that pass
 * can itself correct bytes and send edits. Tests of a later edit therefore clear the recorder
 * after selecting, and tests of the pass read the recorder straight away.
 */
#include <gtest/gtest.h>

#include "support/form_fixture.h"

namespace velto {
namespace {

// The address a partial voice dump ends at: 9 header bytes, address + 1 data bytes, F7.
int editEnd(const Bytes& dump) { return int(dump.size()) - 11; }

// Turns the recorded messages into their end addresses and empties the recorder, so a second call
// reports just what was sent since the first. An edit of 0x6D (109) sends 9 + 110 + 1 = 120 bytes,
// and 120 - 11 gives 109 back.
std::vector<int> editEnds(test::RecordingOutput& out) {
    std::vector<int> ends;
    for (const auto& m : out.sent) ends.push_back(editEnd(m));
    out.sent.clear();
    return ends;
}

constexpr int WholeVoice = 381 - 1;  // editEnd of a full 381-byte dump

// The references are bound to members of the form that the base class has already built. They stay
// live: after a load or an initialize, bytes shows the new contents and the new size. GoogleTest
// makes a new fixture for each test, so values poked into the voice or the panel do not carry
// over.
class VoicePanelTest : public test::FormTest {
protected:
    VoicePanel& panel = form.voicePanel;
    Session& session = form.session;
    Bank& bank = form.bank;
    Bytes& bytes = form.voice.currentVoice;

    // Drops whatever the selection pass sent, so that later checks see the edits of the test
    // alone. Tests about the pass itself call elementSelect.select directly, because this helper
    // would erase their evidence.
    void selectElement(int index) {
        panel.elementSelect.select(index);
        host.out.sent.clear();
    }
};

// No element is selected first: start-up must leave element 1 current, with sending on. The first
// filter segment ends at x = 63 - rate, so a rate of 20 puts it at 43.
TEST_F(VoicePanelTest, FromTheEndOfStartUpTheFirstTurnAlreadyGoesOut) {
    panel.boundKnobs.at(KnobId::FilterEgRate1).setValue(20);
    EXPECT_EQ(bytes[0x6D], 20);
    EXPECT_EQ(editEnds(host.out), (std::vector<int>{0x6D}));
    EXPECT_EQ(panel.filterEnvelope.drawing().front().to.x, 63 - 20);
}

// With element 2 selected, the rate goes to 0x6D + 80 = 0xBD and element 1's byte stays 0. Volume
// takes no offset, so both elements write the same 0x0C.
TEST_F(VoicePanelTest, KnobEditsReachTheSelectedElementAndCommonBytesStay) {
    selectElement(1);
    panel.boundKnobs.at(KnobId::FilterEgRate1).setValue(20);
    EXPECT_EQ(bytes[0xBD], 20);
    EXPECT_EQ(bytes[0x6D], 0);
    panel.boundKnobs.at(KnobId::Volume).setValue(100);
    EXPECT_EQ(bytes[0x0C], 100);
    EXPECT_EQ(editEnds(host.out), (std::vector<int>{0xBD, 0x0C}));
    EXPECT_EQ(form.knobValue.caption(), "100");
    selectElement(0);
    panel.boundKnobs.at(KnobId::Volume).setValue(90);
    EXPECT_EQ(bytes[0x0C], 90);
}

// Lowering level 1 from 90 to 40 must pull level 2 down from 70 to 40. The two edits go out in the
// order 0x89, 0x88, and the set-up messages are cleared first so that just this pair is compared.
TEST_F(VoicePanelTest, LevelTwoFollowsLevelOneDownAndSendsFirst) {
    selectElement(0);
    panel.boundKnobs.at(KnobId::AmpEgLevel2).setValue(70);
    panel.boundKnobs.at(KnobId::AmpEgLevel1).setValue(90);
    host.out.sent.clear();
    panel.boundKnobs.at(KnobId::AmpEgLevel1).setValue(40);
    EXPECT_EQ(bytes[0x88], 40);
    EXPECT_EQ(bytes[0x89], 40);
    EXPECT_EQ(editEnds(host.out), (std::vector<int>{0x89, 0x88}));
    EXPECT_EQ(form.knobValue.caption(), "40");
}

TEST_F(VoicePanelTest, RightClickSetsEachKnobsResetValue) {
    struct Case {
        KnobId knob;
        int value;
    };
    using K = KnobId;
    for (const Case c :
         {Case{K::FilterEgLevel2, 64}, Case{K::PitchEgLevel2, 0}, Case{K::FilterEgRate2, 63}, Case{K::OscFrequency, 64},
          Case{K::OscFine, 64}, Case{K::FegVelocityLevel, 57}, Case{K::FilterCutoff, 0}}) {
        // Moves the knob away from its reset value, or the check after the right click could pass
        // with no reset done. Some knobs run backwards from 63 to 0, which shows as min() == 63,
        // and these get 10 because 100 lies outside their range.
        panel.boundKnobs.at(c.knob).setValue(panel.boundKnobs.at(c.knob).min() == 63 ? 10 : 100);
        panel.boundKnobs.at(c.knob).mouseDown(2);
        EXPECT_EQ(panel.boundKnobs.at(c.knob).value(), c.value) << knobRow(c.knob).spoken;
        panel.boundKnobs.at(c.knob).mouseDown(1);
        EXPECT_EQ(panel.boundKnobs.at(c.knob).value(), c.value) << "left button leaves " << knobRow(c.knob).spoken;
    }
}

// A step that would go too far is refused whole, not shortened. From 84 a step of 12 would reach
// 96 and the knob stays, while 83 may go to 95; downwards 44 stays because 32 is too low, while 45
// may go to 33. Button 1 steps up, button 2 steps down and button 3 does nothing.
TEST_F(VoicePanelTest, IntervalButtonsStopShortOfTheEnds) {
    struct Case {
        int from, interval, button, to;
    };
    for (const Case c : {Case{84, 12, 1, 84}, Case{83, 12, 1, 95}, Case{44, 12, 2, 44}, Case{45, 12, 2, 33},
                         Case{60, 7, 1, 67}, Case{60, 7, 3, 60}}) {
        panel.boundKnobs.at(KnobId::OscFrequency).setValue(c.from);
        panel.intervalButtons.at(c.interval).mouseDown(c.button);
        EXPECT_EQ(panel.boundKnobs.at(KnobId::OscFrequency).value(), c.to)
            << c.from << " " << c.interval << " " << c.button;
    }
}

// AMPLIFIER EG LEVEL1 and LEVEL2 of element 1; element 2's are 80 higher.
constexpr int Level1 = 0x88, Level2 = 0x89;

// Loading the knobs on a switch must not count as an edit. Element 1's level 2 of 100 is above
// element 2's level 1 of 50, so applying the level rule halfway through the pass could spoil a
// stored level of either element.
TEST_F(VoicePanelTest, ElementSwitchesLeaveTheLevelsAsEdited) {
    selectElement(1);
    panel.boundKnobs.at(KnobId::AmpEgLevel1).setValue(50);
    panel.boundKnobs.at(KnobId::AmpEgLevel2).setValue(30);
    selectElement(0);
    panel.boundKnobs.at(KnobId::AmpEgLevel2).setValue(100);
    selectElement(1);
    EXPECT_EQ(panel.boundKnobs.at(KnobId::AmpEgLevel2).value(), 30);
    EXPECT_EQ(bytes[Level2 + 80], 30);
    EXPECT_EQ(bytes[Level2], 100);
}

TEST_F(VoicePanelTest, FollowingAVoiceWithLevel2AboveLevel1ChangesNoByte) {
    bytes[Level1 + 80] = 40;
    bytes[Level2 + 80] = 90;  // as some real voices hold them
    // Taken before the first selection, so the comparison covers three passes, two of them over
    // the element whose level 2 is above its level 1.
    const Bytes before = bytes;
    panel.elementSelect.select(1);
    panel.elementSelect.select(0);
    panel.elementSelect.select(1);
    EXPECT_EQ(bytes, before);
    EXPECT_EQ(panel.boundKnobs.at(KnobId::AmpEgLevel2).value(), 90);
    // The rule applies again to the next edit.
    panel.boundKnobs.at(KnobId::AmpEgLevel1).setValue(41);
    EXPECT_EQ(bytes[Level2 + 80], 41);
}

// Selects directly, because the message under test is sent by the pass itself. Sending must be on
// again afterwards, and the offset must already point at element 2.
TEST_F(VoicePanelTest, ElementPassSendsTheSyncEditEvenWhileSendingIsOff) {
    bytes[0x95] = 0;  // element 2 without key sync
    panel.elementSelect.select(1);
    EXPECT_EQ(editEnds(host.out), (std::vector<int>{0x95}));
    EXPECT_FALSE(panel.keySync.checked());
    EXPECT_TRUE(session.editSendEnabled);
    EXPECT_EQ(session.elementOffset, 80);
}

// Element 1 is already current after start-up, so this also shows that selecting the same element
// again repeats the pass. Each knob limits what it is given and the limited value is written back:
// 100 becomes 7 and 99 becomes 63.
TEST_F(VoicePanelTest, OutOfRangeVoiceBytesAreHeldByTheKnobAndThatIsWhatGoesOut) {
    bytes[0x5F] = 100;  // FILTER SENSITIVITY, 0 to 7
    bytes[0x6D] = 99;   // FILTER EG RATE1, 63 to 0
    panel.elementSelect.select(0);
    EXPECT_EQ(panel.boundKnobs.at(KnobId::FilterSensitivity).value(), 7);
    EXPECT_EQ(bytes[0x5F], 7);
    EXPECT_EQ(panel.boundKnobs.at(KnobId::FilterEgRate1).value(), 63);
    EXPECT_EQ(bytes[0x6D], 63);
}

// Button index 2 is stored as 3, one more than the index. Although one common byte changes, the
// complete voice goes out instead of a partial dump ending at 0x0B.
TEST_F(VoicePanelTest, ElementSwitchWritesTheCommonByteAndSendsTheWholeVoice) {
    panel.elementSwitch.select(2);
    EXPECT_EQ(bytes[0x0B], 3);
    EXPECT_EQ(editEnds(host.out), (std::vector<int>{WholeVoice}));
}

TEST_F(VoicePanelTest, ChoosingAWaveWritesTheIndexOnly) {
    selectElement(0);
    panel.waveList.select(98);
    EXPECT_EQ(panel.waveList.text(), "Moog Bass");
    EXPECT_EQ(bytes[0x3E], 98);
    EXPECT_EQ(bytes[0x3D], 0);
    EXPECT_EQ(editEnds(host.out), (std::vector<int>{0x3E}));
}

// Each element remembers its own list position. Refilling for bank 1 must land on 40 again,
// without writing or sending the index: the bank edit at 0x8D is the one message expected.
TEST_F(VoicePanelTest, BankChangeRefillsTheListAtTheElementsSavedPosition) {
    selectElement(1);
    panel.waveList.select(40);
    EXPECT_EQ(panel.savedWaveIndex[1], 40);
    host.out.sent.clear();
    panel.waveBank.setValue(1);
    EXPECT_EQ(panel.waveList.text(), "Sine Wave");
    EXPECT_EQ(panel.waveBankReadout.caption(), "1");
    EXPECT_EQ(bytes[0x8D], 1);
    EXPECT_EQ(bytes[0x8E], 40);
    EXPECT_EQ(editEnds(host.out), (std::vector<int>{0x8D}));
    panel.waveBank.setValue(0);
    EXPECT_EQ(panel.waveList.items()[89], "Violin");
}

TEST_F(VoicePanelTest, StartUpDrawsTheThreeEnvelopesOfTheVoice) {
    // ATTACK 63 draws the peak at x = 0; RELEASE 63 ends there too.
    EXPECT_EQ(panel.ampEnvelope.drawing().front(), (Segment{{0, 127}, {0, 1}}));
    // Filter rate 1 is 0 in the start-up voice, so the segment reaches x = 63 - 0 = 63.
    EXPECT_EQ(panel.filterEnvelope.drawing().front(), (Segment{{0, 0}, {63, 64}}));
    EXPECT_EQ(panel.pitchEnvelope.drawing().back().to, (Point{63 + 59 * 3, 64}));
}

TEST_F(VoicePanelTest, StartUpListCarriesItsOwnNameUntilTheFirstRefill) {
    EXPECT_EQ(panel.waveList.items()[89], "Violin 2");
    EXPECT_EQ(panel.waveList.text(), "Saw Lead");
    EXPECT_EQ(bytes[0x3E], 95);
    EXPECT_EQ(bytes[0x8E], 95);
}

// The saved position must already be 95 after start-up, though nobody has picked a wave yet.
// Otherwise the refill would move the list and overwrite the index in the voice.
TEST_F(VoicePanelTest, BankSwitchFromStartUpKeepsTheVoicesWaveIndex) {
    panel.waveBank.setValue(1);
    EXPECT_EQ(bytes[0x3E], 95);
    EXPECT_EQ(panel.waveList.text(), "Digital Wave9");
    panel.waveBank.setValue(0);
    EXPECT_EQ(panel.waveList.text(), "Saw Lead");
    EXPECT_EQ(bytes[0x3D], 0);
    EXPECT_EQ(bytes[0x3E], 95);
}

// Bank and index both differ from what the panel shows. The pass has to refill the list for bank 1
// and still end on 123, not on the position saved earlier.
TEST_F(VoicePanelTest, PanelFromAVoiceOnBankOneShowsItsWave) {
    bytes[0x3D] = 1;
    bytes[0x3E] = 123;
    panel.elementSelect.select(0);
    EXPECT_EQ(panel.waveList.items().size(), 128u);
    EXPECT_EQ(panel.waveList.text(), "No Wave");
    EXPECT_EQ(panel.waveBankReadout.caption(), "1");
    EXPECT_EQ(bytes[0x3E], 123);
    // The wave edits go out though sending is off during the pass.
    EXPECT_EQ(editEnds(host.out), (std::vector<int>{0x3E, 0x3D}));
}

TEST_F(VoicePanelTest, BankDifferingWhileTheIndexMatchesKeepsTheVoicesIndex) {
    selectElement(0);
    panel.waveList.select(10);  // saved position 10
    bytes[0x3D] = 1;
    bytes[0x3E] = 10;
    // Plants a stale position that differs from the voice's 10. The list already stands at 10, so
    // the index alone shows no change, and a refill for the new bank that trusted the saved
    // position would end on 3.
    panel.savedWaveIndex[0] = 3;
    panel.elementSelect.select(0);
    EXPECT_EQ(bytes[0x3E], 10);
    EXPECT_EQ(panel.waveList.selected(), 10);
}

TEST_F(VoicePanelTest, VoiceFromTheBankKeepsItsOwnElementSwitch) {
    // 0x0B: 1, 2 or 3 select their own button; anything else plays both elements.
    const struct { int stored, button, edited; } cases[] = {{1, 0, 1}, {2, 1, 2}, {3, 2, 3}, {0, 2, 3}, {9, 2, 3}};
    for (const auto& c : cases) {
        // The remainder keeps each filler byte below 100, within the seven bits of a MIDI data
        // byte. Address 0x0B gets the value of the case instead.
        for (int a = 0; a < 381; ++a) bank.writeBankByte(4, a, a == 0x0B ? c.stored : a % 100);
        host.out.sent.clear();
        panel.loadVoiceFromBank(bank, 4);
        EXPECT_EQ(bytes.size(), 381u);
        EXPECT_EQ(panel.elementSwitch.selected(), c.button) << c.stored;
        EXPECT_EQ(bytes[0x0B], c.edited) << c.stored;
        // Loading corrects the working copy, not the slot: a stored 0 is edited as 3 while the
        // bank still holds 0.
        EXPECT_EQ(bank.readBankByte(4, 0x0B), c.stored);
        std::vector<int> full;
        // The pass may also send partial edits, so they are filtered out and the complete dumps
        // alone are counted.
        for (int end : editEnds(host.out))
            if (end == WholeVoice) full.push_back(end);
        EXPECT_EQ(full.size(), 2u) << c.stored;  // the voice, then the element switch's own dump
    }
}

// Nothing has been written to slot 7 of this test's bank, so the load must leave the current voice
// untouched.
TEST_F(VoicePanelTest, EmptySlotLeavesTheVoiceAsItWas) {
    const Bytes before = bytes;
    panel.loadVoiceFromBank(bank, 7);
    EXPECT_EQ(bytes, before);
}

TEST_F(VoicePanelTest, PitchPanelAndPopUpsShowAndHide) {
    panel.pitchEgButton.click();
    EXPECT_TRUE(panel.pitchEgPanel.visible());
    EXPECT_TRUE(panel.pitchEnvelope.visible());
    panel.pitchEgButton.click();
    EXPECT_FALSE(panel.pitchEgPanel.visible() || panel.pitchEnvelope.visible());
    // The pointer's height decides here: at the same x, 700 shows the filter envelope and 1310
    // hides it again.
    panel.onPanelPointerMoved(5000, 700);
    EXPECT_TRUE(panel.filterEnvelope.visible());
    panel.onPanelPointerMoved(5000, 1310);
    EXPECT_FALSE(panel.filterEnvelope.visible());
    EXPECT_FALSE(panel.ampEnvelope.visible());
}

// The curve is drawn below its markers by an amount that depends on who draws it. Opening the
// editor gives 67 + 10 = 77, and the element pass after the change to AMP gives 66 + 5 = 71.
TEST_F(VoicePanelTest, ScalingEditorOpensOnTheVoicesCurve) {
    form.voicePanel.scalingMenu.click();
    EXPECT_TRUE(panel.scalingFrame.visible());
    EXPECT_EQ(panel.scalingMarkers.markers()[1].left, 48);
    EXPECT_EQ(panel.scalingMarkers.markers()[1].top, 67);
    EXPECT_EQ(panel.scalingPicture.drawing().front().from.y, 77);
    panel.scalingBlockButton.click();
    EXPECT_EQ(panel.scalingBlockButton.caption(), "AMP");
    EXPECT_EQ(panel.scalingMarkers.markers()[1].top, 66);
    panel.elementSelect.select(0);  // element selection draws 5 below the markers
    EXPECT_EQ(panel.scalingPicture.drawing().front().from.y, 71);
}

// Bytes 0x61 to 0x64 hold the four marker positions and 0x65 to 0x68 their levels. Marker 2 is
// markers()[1]; dragged to x = 10 it stops at 25, one past marker 1 at 24, so the positions stay
// in order. One dump ending at 0x69 is enough, since a partial dump carries the bytes from address
// 0 upwards.
TEST_F(VoicePanelTest, DropRewritesAllEightBytesAndSendsOnce) {
    selectElement(0);
    form.voicePanel.scalingMenu.click();
    panel.onMarkerDraggedOver(2);
    panel.onScalingDraggedOver(10, 60);  // left of marker 1
    EXPECT_EQ(panel.scalingMarkers.markers()[1].left, 25);
    panel.onScalingDropped();
    EXPECT_EQ(bytes[0x61], 24);
    EXPECT_EQ(bytes[0x62], 25);
    EXPECT_EQ(bytes[0x63], 72);
    EXPECT_EQ(bytes[0x66], 72);
    EXPECT_EQ(bytes[0x65], 63);
    EXPECT_EQ(form.knobValue.caption(), "63");
    EXPECT_EQ(editEnds(host.out), (std::vector<int>{0x69}));
}

// In AMP mode on element 2 the eight bytes are 0xC7 to 0xCE, and marker 4 owns the last of each
// four, 0xCA and 0xCE. Dragging past the edges holds both at 127. The two drops send dumps ending
// at 0xCF and 0xD0, both beyond 0xCE, so each one carries the whole curve.
TEST_F(VoicePanelTest, DropsInAmpModeOnElementTwoSendTheirEdits) {
    selectElement(1);
    panel.scalingBlockButton.click();
    panel.onMarkerDraggedOver(4);
    panel.onScalingDraggedOver(200, -50);  // past the right and top edges
    panel.onScalingDropped();
    EXPECT_EQ(bytes[0xCA], 127);
    EXPECT_EQ(bytes[0xCE], 127);
    panel.onMarkerDraggedOver(1);
    panel.onMarkerDropped(1);
    EXPECT_EQ(editEnds(host.out), (std::vector<int>{0xCF, 0xD0}));
}

// The filter reset must write the nine bytes from 0xBD and leave the same nine of element 1 alone.
// Just the last message is checked, so partial edits may come before the complete dump.
TEST_F(VoicePanelTest, EnvelopeResetsActOnTheSelectedElement) {
    selectElement(1);
    const Bytes before = bytes;
    form.voicePanel.utilityItems[1].click();
    const int expected[] = {0, 4, 4, 4, 63, 63, 63, 63, 63};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(bytes[0xBD + i], expected[i]) << i;
        EXPECT_EQ(bytes[0x6D + i], before[0x6D + i]) << i;
    }
    EXPECT_EQ(editEnds(host.out).back(), WholeVoice);
    form.voicePanel.utilityItems[0].click();
    EXPECT_EQ(bytes[0xD9], 127);  // LEVEL2 follows LEVEL1 up to 127
}

// A reset sends the voice even when no byte differs, and sends it once.
TEST_F(VoicePanelTest, PitchResetOnTheStartUpVoiceChangesNothingButSends) {
    const Bytes before = bytes;
    form.voicePanel.utilityItems[2].click();
    EXPECT_EQ(bytes, before);
    EXPECT_EQ(editEnds(host.out), (std::vector<int>{WholeVoice}));
}

TEST_F(VoicePanelTest, InitializeElementOneKeepsNameAndElementTwo) {
    selectElement(1);
    panel.boundKnobs.at(KnobId::FilterEgRate1).setValue(30);  // element 2 byte 0xBD
    selectElement(0);
    panel.boundKnobs.at(KnobId::FilterCutoff).setValue(10);  // element 1 byte 0x60
    for (int i = 0; i < 4; ++i) bytes[i] = "Pads"[i];
    // Element 2 is current when the command runs, so the test also shows that initializing moves
    // the selection and the offset back to element 1. The copy is taken after this pass, which may
    // itself correct bytes.
    selectElement(1);
    const Bytes before = bytes;
    form.voicePanel.utilityItems[3].click();
    // Stops the test on a wrong size, because the loop below reads up to 0xDC (220), the last byte
    // of a 221-byte voice. Element 2's 80 bytes, 0x8D to 0xDC, must survive the shortening.
    ASSERT_EQ(bytes.size(), 221u);
    EXPECT_EQ(session.elementOffset, 0);
    EXPECT_EQ(panel.elementSelect.selected(), 0);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "Pads");
    EXPECT_EQ(bytes[0x60], 63);
    for (int a = 0x8D; a <= 0xDC; ++a) EXPECT_EQ(bytes[a], before[a]) << std::hex << a;
    EXPECT_EQ(host.out.sent.back().size(), 221u + 10u);
}

TEST_F(VoicePanelTest, KnobStyleReachesEveryKnobAndMovesItsCheckMark) {
    // Picks another style first, so that going back to item 0 is a real change and item 3 has a
    // check mark to lose.
    form.chrome.knobStyleItems[3].click();
    form.chrome.knobStyleItems[0].click();
    for (KnobControl* knob : form.allKnobs()) EXPECT_EQ(knob->style(), KnobControl::Normal);
    EXPECT_TRUE(form.chrome.knobStyleItems[0].checked());
    EXPECT_FALSE(form.chrome.knobStyleItems[3].checked());
    form.chrome.knobStyleItems[2].click();
    EXPECT_EQ(panel.boundKnobs.at(KnobId::PitchEgLevel2).style(), KnobControl::Lowered);
    // The tempo knob belongs to the transport, not to the voice panel, so the style has to reach
    // the whole form.
    EXPECT_EQ(form.play.transport.tempo.style(), KnobControl::Lowered);
}

}  // namespace
}  // namespace velto
