/*
 * Works the panel, files and programmer controls as a user would and checks that the history
 * records the right steps, names them and takes them back. Most tests capture the voice, make an
 * edit, undo it and often redo it, then compare the edited voice, the knobs, the menu captions and
 * the messages sent. Two views are held against each other: the voice the editor holds, and the
 * voice the module has built up from those messages. sent() hands over what went out since its
 * last call, so a bare call to it before an undo clears away the edit's own traffic.
 */
#include <gtest/gtest.h>

#include "effects/catalogue.h"
#include "history/history_fixture.h"
#include "midi/messages.h"
#include "voice/address_map.h"

namespace velto {
namespace {

using namespace test;
using Sent = std::vector<std::string>;

constexpr KnobId AmpAttack = KnobId::AmpEgAttack, AmpLevel1 = KnobId::AmpEgLevel1, AmpLevel2 = KnobId::AmpEgLevel2,
                 FilterRate1 = KnobId::FilterEgRate1, Cutoff = KnobId::FilterCutoff;

// The bytes of `image` from `from` to `to`, both included.
std::vector<int> bytesIn(const Bytes& image, int from, int to) {
    // The range constructor stops before its end iterator, so the extra 1 makes `to` inclusive:
    // 0x88 to 0x89 gives two values. Widening to int lets the result be compared with plain number
    // lists.
    return {image.begin() + from, image.begin() + to + 1};
}

// With both stacks empty, undo and redo must do nothing at all: the voice stays as it was and not
// even a repeated dump goes out.
TEST_F(HistoryTest, NothingToUndoOrRedoAfterStartUp) {
    EXPECT_EQ(undoText(), "(disabled)");
    EXPECT_EQ(redoText(), "(disabled)");
    history.undo();
    history.redo();
    EXPECT_EQ(voice, startup);
    EXPECT_EQ(sent(), Sent{});
}

struct GestureCase {
    const char* what;
    int element;
    KnobId knob;
    std::vector<int> values;
    const char* undo;
    int from, to;      // the bytes it changes
    const char* dump;  // what undo and redo each send
};

// The dump length follows from the last changed byte, as a dump runs from byte 0 up to and
// including it: 0x89 is 137, so 138 bytes, and 0xBD is 189, so 190. LevelRule changes two bytes,
// yet one dump of 138 covers both.
const GestureCase GestureCases[] = {
    {"OneKnob", 0, AmpLevel2, {60, 50, 40}, "Undo AMPLIFIER EG LEVEL2", 0x89, 0x89, "voice 0: 138"},
    // LEVEL2 follows LEVEL1 down inside the same step.
    {"LevelRule", 0, AmpLevel1, {90, 40}, "Undo AMPLIFIER EG LEVEL1", 0x88, 0x89, "voice 0: 138"},
    {"Element2", 1, FilterRate1, {10, 20}, "Undo FILTER EG RATE1", 0xBD, 0xBD, "voice 0: 190"},
};

class GestureTest : public HistoryTest, public ::testing::WithParamInterface<GestureCase> {};

// A gesture is one step, whatever it passes through and whatever its
// handlers set off; undo and redo send the edit ending at its last byte.
TEST_P(GestureTest, IsOneStepUndoneAndRedoneWithTheEditItEnds) {
    const GestureCase& c = GetParam();
    // The element is chosen before `before` is captured because it decides which bytes the knob
    // edits. The count of 1 further down also shows that this selection is no step.
    panel.elementSelect.select(c.element);
    teach();
    const Bytes before = voice;
    KnobControl& k = knob(c.knob);
    k.beginGesture();
    for (int value : c.values) k.setValue(value);
    EXPECT_EQ(undoText(), c.undo);  // Undo takes the gesture back while it is still open
    k.endGesture();
    const Bytes after = voice;
    // Without a real change in the expected bytes, the undo checks below would pass while proving
    // nothing.
    ASSERT_NE(bytesIn(before, c.from, c.to), bytesIn(after, c.from, c.to));
    EXPECT_EQ(history.undoCount(), 1u);
    EXPECT_EQ(undoText(), c.undo);
    sent();

    history.undo();
    EXPECT_EQ(sent(), Sent{c.dump});
    EXPECT_EQ(voice, before);
    EXPECT_EQ(moduleVoice(), voice);
    // The knob must show the byte of the element on the panel, so the row's address is shifted by
    // the current element offset; cutoff, for example, is at 0x60 in the first element and 0xB0 in
    // the second.
    EXPECT_EQ(k.value(), before[std::size_t(elementAddress(knobRow(c.knob).address, session.elementOffset))]);
    EXPECT_EQ(panel.elementSelect.selected(), c.element);  // the panel stays on its element
    EXPECT_EQ(undoText(), "(disabled)");
    // Adding 5 skips "Undo " and keeps the step's name, so every `undo` text in the table has to
    // start with those five characters.
    EXPECT_EQ(redoText(), std::string("Redo ") + (c.undo + 5));

    history.redo();
    EXPECT_EQ(sent(), Sent{c.dump});
    EXPECT_EQ(voice, after);
    EXPECT_EQ(moduleVoice(), voice);
    EXPECT_EQ(k.value(), c.values.back());
    EXPECT_EQ(undoText(), c.undo);
    EXPECT_EQ(redoText(), "(disabled)");
}

// The `what` texts become test names, which googletest requires to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Knobs, GestureTest, ::testing::ValuesIn(GestureCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(HistoryTest, EachChangeFromOutsideAGestureIsAStepOfItsOwn) {
    knob(Cutoff).setValue(10);
    knob(Cutoff).setValue(20);
    panel.keySync.click();
    EXPECT_EQ(history.undoCount(), 3u);
    EXPECT_EQ(undoText(), "Undo LFO SYNC");
    // Two of the three steps go: the first undo restores LFO SYNC, the second takes cutoff from 20
    // to 10. Had the two cutoff values merged into one step, it would fall back to the start-up
    // value.
    history.undo();
    history.undo();
    EXPECT_EQ(voice[0x60], 10);
    EXPECT_EQ(voice[0x45], startup[0x45]);
}

// A knob that does not move makes no step, and a new step drops what redo held.
TEST_F(HistoryTest, AGestureThatChangesNothingLeavesTheHistoryAndANewStepEndsRedo) {
    turn(Cutoff, {40});
    history.undo();
    // An empty value list opens and closes a gesture without moving the knob, so the undone cutoff
    // step must still be there for redo.
    turn(AmpAttack, {});
    EXPECT_EQ(redoText(), "Redo FILTER CUTOFF");
    turn(AmpAttack, {10});
    EXPECT_EQ(redoText(), "(disabled)");
    EXPECT_EQ(history.undoCount(), 1u);
}

TEST_F(HistoryTest, AUtilityIsOneStep) {
    turn(AmpLevel2, {40});
    panel.utilityItems[0].click();  // Reset Amp EG
    // The first five bytes already held their reset values, so only LEVEL2 at 0x89 really changes,
    // from 40 to 127. That is why the undo below needs a dump of just 138 bytes.
    EXPECT_EQ(bytesIn(voice, 0x84, 0x89), (std::vector<int>{63, 0, 0, 63, 127, 127}));
    EXPECT_EQ(undoText(), "Undo Reset Amp EG");
    sent();
    history.undo();
    EXPECT_EQ(sent(), Sent{"voice 0: 138"});
    EXPECT_EQ(bytesIn(voice, 0x84, 0x89), (std::vector<int>{63, 0, 0, 63, 127, 40}));
    EXPECT_EQ(knob(AmpLevel2).value(), 40);
    EXPECT_EQ(moduleVoice(), voice);
    EXPECT_EQ(undoText(), "Undo AMPLIFIER EG LEVEL2");
}

// "Initialize Element1" leaves 221 bytes: undo brings back all 381 and sends them.
TEST_F(HistoryTest, UndoingAChangeOfLengthSendsTheWholeVoice) {
    turn(Cutoff, {10});
    panel.elementSelect.select(1);
    turn(Cutoff, {20});
    const Bytes before = voice;
    panel.utilityItems[3].click();
    ASSERT_EQ(voice.size(), 221u);
    sent();
    history.undo();
    const Sent undone = sent();
    ASSERT_FALSE(undone.empty());
    EXPECT_EQ(undone.back(), "voice 0: 381");
    EXPECT_EQ(voice, before);
    EXPECT_EQ(moduleVoice(), voice);
    history.redo();
    EXPECT_EQ(voice.size(), 221u);
    // Redo resets only the first element: its cutoff returns to the start-up value, while the
    // second element's 20 at 0xB0, byte 176, lies within the 221 bytes left and survives.
    EXPECT_EQ(voice[0x60], startup[0x60]);
    EXPECT_EQ(voice[0xB0], 20);
}

TEST_F(HistoryTest, ALoadIsOneStepOfTheVoiceTheSlotAndItsName) {
    putBank();
    programmer.voiceSelect.setValue(0);
    turn(Cutoff, {5});
    teach();
    const Bytes edited = voice;
    // The edited voice has cutoff 5 while the slot still holds its stored image, so undo has to
    // restore two different images, not copy one over the other.
    const Bytes stored = bank.slotImage(0);
    const Bytes loadedImage = fixtureImage(7);
    choose(fileOf("Seven.syx", qs300Dump(0, loadedImage)));
    files.loadSysExItem.click();
    ASSERT_EQ(bank.slotImage(0), loadedImage);
    const Bytes loaded = voice;
    EXPECT_EQ(undoText(), "Undo Load SysEx");
    sent();

    history.undo();
    const Sent undone = sent();
    ASSERT_FALSE(undone.empty());
    EXPECT_EQ(undone.back(), "voice 0: 381");  // 382 bytes came with the file
    EXPECT_EQ(voice, edited);
    EXPECT_EQ(moduleVoice(), voice);
    EXPECT_EQ(bank.slotImage(0), stored);
    EXPECT_EQ(bank.voiceNames[0], "Voice 00  ");
    EXPECT_EQ(programmer.renameBox.text(), "Voice 00  ");
    EXPECT_EQ(knob(Cutoff).value(), 5);
    EXPECT_EQ(undoText(), "Undo FILTER CUTOFF");

    history.redo();
    EXPECT_EQ(voice, loaded);
    EXPECT_EQ(bank.slotImage(0), loadedImage);
    EXPECT_EQ(bank.voiceNames[0], "Voice 07  ");
    EXPECT_EQ(moduleVoice(), voice);
}

// The bank itself stays: undo takes back what the load did to the edited voice.
TEST_F(HistoryTest, UndoingABankLoadBringsBackTheEditedVoice) {
    turn(Cutoff, {5});
    const Bytes edited = voice;
    loadBank(fileOf("Bank.mid", bankMid(32)));
    ASSERT_TRUE(session.bankLoaded);
    EXPECT_EQ(undoText(), "Undo Load QS300 Bank");
    history.undo();
    EXPECT_EQ(voice, edited);
    EXPECT_EQ(moduleVoice(), voice);
    EXPECT_EQ(bank.slotImage(5), fixtureImage(5));
}

TEST_F(HistoryTest, AThousandStepsUndoneGiveTheStartUpVoiceByteForByte) {
    // The loop counts steps rather than turns, since a turn that leaves the voice unchanged adds
    // none. The history must hold at least 1000 steps, or the count would stall and the limit of
    // 2000 turns would end the test.
    for (int i = 0; history.undoCount() < 1000; ++i) {
        // Every hundred turns the panel moves to the other element, so the undos later cross
        // between elements while the panel stays on one.
        if (i % 100 == 0) panel.elementSelect.select((i / 100) % 2);
        const KnobId id = VoiceKnobs[std::size_t(i) % VoiceKnobs.size()].id;
        KnobControl& k = knob(id);
        // Spreads the values over the knob's own range: with a range of 0 to 127, turn 0 gives 11
        // and turn 1 gives 48. If the result is where the knob already stands, the next line picks
        // an end of the range that differs from it.
        int value = k.lowest() + (i * 37 + 11) % (k.highest() - k.lowest() + 1);
        if (value == k.value()) value = value == k.lowest() ? k.highest() : k.lowest();
        turn(id, {value});
        ASSERT_LT(i, 2000);
    }
    ASSERT_NE(voice, startup);
    for (int i = 0; i < 1000; ++i) history.undo();
    EXPECT_EQ(voice, startup);
    EXPECT_EQ(undoText(), "(disabled)");
    EXPECT_EQ(moduleVoice(), voice);
    for (const VoiceKnob& row : VoiceKnobs)
        EXPECT_EQ(knob(row.id).value(), startup[std::size_t(elementAddress(row.address, session.elementOffset))])
            << row.spoken;
    for (int i = 0; i < 1000; ++i) history.redo();
    EXPECT_EQ(redoText(), "(disabled)");
    EXPECT_EQ(moduleVoice(), voice);
}

TEST_F(HistoryTest, PastItsDepthTheOldestStepGoes) {
    // Makes Depth + 1 turns, one more than fits. Odd turns give 100 and even ones 10 to 58, so
    // each turn moves the knob and makes a step. The first leaves 10, and once its step is
    // dropped, undo can go back no further than that.
    for (int i = 0; i <= int(EditHistory::Depth); ++i) turn(Cutoff, {i % 2 ? 100 : 10 + i % 50});
    EXPECT_EQ(history.undoCount(), EditHistory::Depth);
    while (history.undoCount() > 0) history.undo();
    EXPECT_EQ(voice[0x60], 10);  // as the first step left it
}

// Each slot keeps its own steps; a slot that comes back with its stored voice
// over its edits can undo that.
TEST_F(HistoryTest, EachSlotKeepsItsOwnHistory) {
    putBank();
    programmer.voiceSelect.setValue(2);
    turn(Cutoff, {11});
    const Bytes editedTwo = voice;
    programmer.voiceSelect.setValue(3);
    EXPECT_EQ(undoText(), "(disabled)");
    const Bytes selectedThree = voice;
    turn(Cutoff, {33});
    history.undo();
    EXPECT_EQ(voice, selectedThree);
    EXPECT_EQ(undoText(), "(disabled)");

    programmer.voiceSelect.setValue(2);
    EXPECT_EQ(voice[0x60], fixtureImage(2)[0x60]);
    // Coming back to slot 2 replaced its edits with the stored voice, and that is a step on top of
    // the slot's earlier ones. Undoing it returns the edits and uncovers the cutoff step made
    // before leaving.
    EXPECT_EQ(undoText(), "Undo Select Voice");
    teach();
    history.undo();
    EXPECT_EQ(voice, editedTwo);
    EXPECT_EQ(knob(Cutoff).value(), 11);
    EXPECT_EQ(moduleVoice(), voice);
    EXPECT_EQ(undoText(), "Undo FILTER CUTOFF");
}

TEST_F(HistoryTest, UndoingAStoreBringsBackTheSlotAndItsName) {
    putBank();
    programmer.voiceSelect.setValue(4);
    turn(Cutoff, {44});
    programmer.renameBox.setText("Brass");
    // The answer is queued before the click because the store asks its question during the click.
    host.dialogs.answers.push_back(Dialogs::Answer::Yes);
    programmer.storeButton.click();
    ASSERT_EQ(nameIn(voice), "Brass     ");
    EXPECT_EQ(undoText(), "Undo Store Voice");
    history.undo();
    EXPECT_EQ(nameIn(voice), "Voice 04  ");
    EXPECT_EQ(bank.slotImage(4), fixtureImage(4));
    EXPECT_EQ(bank.voiceNames[4], "Voice 04  ");
    EXPECT_EQ(programmer.renameBox.text(), "Voice 04  ");
    EXPECT_EQ(voice[0x60], 44);  // the edit before the store stays
    history.redo();
    // The name the store wrote is kept as typed, without padding, although the voice image pads it
    // to ten characters; redo must bring back that same text.
    EXPECT_EQ(bank.voiceNames[4], "Brass");
    EXPECT_EQ(bank.slotImage(4)[0x60], 44);
}

TEST_F(HistoryTest, AStoreAnsweredNoIsNoStep) {
    putBank();
    programmer.voiceSelect.setValue(4);
    programmer.storeButton.click();  // the dialog answers No
    EXPECT_EQ(undoText(), "(disabled)");
}

TEST_F(HistoryTest, EffectParameterAndTypeChangesAreStepsSentAgainOnUndo) {
    EffectsPanel& effects = form.effects;
    KnobControl& hpf = effects.fxKnobs.at(5);  // reverb HPF CUT OFF
    const int hpfBefore = hpf.value();
    hpf.beginGesture();
    hpf.setValue(30);
    hpf.setValue(40);
    hpf.endGesture();
    EXPECT_EQ(undoText(), "Undo REVERB HPF CUT OFF");
    sent();
    history.undo();
    EXPECT_EQ(sent(), Sent{hexText(msg::xgParameter(0x02, 0x01, 0x05, {hpfBefore}))});
    EXPECT_EQ(hpf.value(), hpfBefore);
    history.redo();
    // 0x28 is 40, the gesture's final value: redo sends one message and does not replay the 30 it
    // passed through.
    EXPECT_EQ(sent(), Sent{"F0 43 10 4C 02 01 05 28 F7"});

    effects.reverbList.select(4);
    EXPECT_EQ(undoText(), "Undo REVERB TYPE");
    sent();
    history.undo();
    // Exact equality means that undoing a type change sends the type message alone, with no effect
    // parameters after it.
    EXPECT_EQ(sent(), Sent{hexText(effects::typeMessage(effects::Block::Reverb, 1))});
    EXPECT_EQ(effects.reverbList.selected(), 1);
    EXPECT_EQ(undoText(), "Undo REVERB HPF CUT OFF");
}

// Effect steps and voice steps interleave in the order they were made.
TEST_F(HistoryTest, VoiceAndEffectStepsUndoInTheOrderMade) {
    const int sendBefore = form.effects.sendKnobs.at(0).value();
    turn(Cutoff, {20});
    form.effects.sendKnobs.at(0).setValue(90);  // reverb send
    turn(Cutoff, {30});
    EXPECT_EQ(undoText(), "Undo FILTER CUTOFF");
    history.undo();
    EXPECT_EQ(undoText(), "Undo REVERB SEND");
    sent();
    history.undo();
    // Controller 0x5B is 91, the reverb send. No voice dump goes with it, because undoing an
    // effect step leaves the voice alone, with cutoff still at 20 from the first step.
    EXPECT_EQ(sent(), Sent{hexText({0xB0, 0x5B, std::uint8_t(sendBefore)})});
    EXPECT_EQ(voice[0x60], 20);
}

}  // namespace
}  // namespace velto
