/*
 * Checks how a MIDI controller is bound to a knob, turns it, is forgotten and is kept in the
 * settings. A test opens the menu for a knob, clicks the learn item and feeds in a control change,
 * which makes the binding; later messages from that controller turn the knob. What the window
 * sends is read from `host.out.sent`, which tells a learned controller, kept from the module, from
 * one that is echoed.
 */
#include "editor/midi_learn.h"

#include <gtest/gtest.h>

#include "support/form_fixture.h"

namespace velto::test {
namespace {

// The window with a MIDI IN: learned controllers arrive as the input handling reads them.
class MidiLearnTest : public FormTest {
protected:
    MidiLearn& learn = form.voicePanel.midiLearn;
    KnobControl& knob(KnobId id) { return form.voicePanel.boundKnobs.at(id); }

    // The message must be queued before onMessage() runs, since the handler reads it from there.
    // Channels count from 0 here and from 1 in the window's texts: channel 2 is sent as status
    // 0xB2 and shown as channel 3.
    void controlChange(int channel, int controller, int value) {
        host.in.waiting.push_back({0xB0 | channel, controller, value});
        host.in.onMessage();
    }
    // The value 0 does not matter, because the message that makes the binding does not turn the
    // knob.
    void learnFrom(KnobId id, int channel, int controller) {
        learn.openMenuFor(id);
        learn.learnItem.click();
        controlChange(channel, controller, 0);
    }
    // Controller 123 is MIDI's All Notes Off, so it is not counted as an echo.
    bool sentControlChange() {
        return std::any_of(host.out.sent.begin(), host.out.sent.end(),
                           [](const Bytes& m) { return m.size() == 3 && (m[0] & 0xF0) == 0xB0 && m[1] != 123; });
    }
};

TEST_F(MidiLearnTest, TheNextControllerBindsAndThenTurnsTheKnobOverItsWholeRangeWithoutReachingTheModule) {
    learn.openMenuFor(KnobId::FilterCutoff);
    EXPECT_FALSE(learn.forgetItem.enabled());
    learn.learnItem.click();
    const int before = knob(KnobId::FilterCutoff).value();
    EXPECT_EQ(form.statusText.caption(), "Turn a controller on MIDI IN for Filter CUTOFF.");
    controlChange(2, 74, 10);
    EXPECT_EQ(form.statusText.caption(), "Filter CUTOFF follows controller 74 on channel 3.");
    EXPECT_EQ(knob(KnobId::FilterCutoff).value(), before) << "the learning message itself turns nothing";
    // Cleared before the next two knobs are learned, so the check for echoes below covers their
    // learning messages as well as the turns.
    host.out.sent.clear();

    // Each knob over its ends, whatever its range and direction.
    const struct {
        KnobId id;
        // `value` is what the knob must hold after `cc`, with 0 to 127 spread over the knob's
        // range. On a knob from 0 to 15, 64 gives 64 * 15 / 127 = 7.56, so 8; on the reversed
        // attack knob 0 gives 63.
        int controller, cc, value;
    } turns[] = {
        {KnobId::FilterCutoff, 74, 127, 127},  {KnobId::FilterCutoff, 74, 64, 64},
        {KnobId::LfoFilterDepth, 75, 127, 15}, {KnobId::LfoFilterDepth, 75, 0, 0},
        {KnobId::LfoFilterDepth, 75, 64, 8},   {KnobId::AmpEgAttack, 76, 0, 63},  // reversed: 63 counter-clockwise
        {KnobId::AmpEgAttack, 76, 127, 0},
    };
    learnFrom(KnobId::LfoFilterDepth, 2, 75);
    learnFrom(KnobId::AmpEgAttack, 2, 76);
    for (const auto& t : turns) {
        controlChange(2, t.controller, t.cc);
        EXPECT_EQ(knob(t.id).value(), t.value) << learn.drives(2, t.controller) << " at " << t.cc;
    }
    EXPECT_FALSE(sentControlChange()) << "a learned controller is not echoed";
    EXPECT_FALSE(host.out.sent.empty()) << "the knobs' own edits went out";
    // The last cutoff turn in the table was 64, so the voice holds that and not the 127 before it.
    EXPECT_EQ(form.voice.readVoiceByte(0x60), 64) << "the cutoff byte follows its knob";

    host.out.sent.clear();
    controlChange(3, 74, 20);  // the same controller on another channel is another controller
    EXPECT_TRUE(sentControlChange());
}

TEST_F(MidiLearnTest, ForgetFromTheMenuOrSetupAndAControllerMovesToTheKnobLastLearned) {
    learnFrom(KnobId::Volume, 0, 7);
    learnFrom(KnobId::FilterCutoff, 0, 74);
    EXPECT_EQ(learn.bindingList.items(),
              (std::vector<std::string>{"Output VOLUME: CC 7, channel 1", "Filter CUTOFF: CC 74, channel 1"}));
    // A controller drives one knob at a time: learning it again takes it from VOLUME, which is
    // left with none.
    learnFrom(KnobId::FilterResonance, 0, 7);  // controller 7 now drives RESONANCE alone
    EXPECT_EQ(learn.drives(0, 7), "Filter RESONANCE");
    EXPECT_FALSE(learn.controllerOf(KnobId::Volume));

    learn.openMenuFor(KnobId::FilterCutoff);
    ASSERT_TRUE(learn.forgetItem.enabled());
    learn.forgetItem.click();
    EXPECT_EQ(learn.drives(0, 74), "");
    // The cutoff has just been forgotten through the menu, so the one entry left, at index 0, is
    // RESONANCE on controller 7.
    learn.bindingList.select(0);
    learn.forgetBindingButton.click();
    EXPECT_TRUE(learn.bindingList.items().empty());
    host.out.sent.clear();
    controlChange(0, 7, 100);
    EXPECT_TRUE(sentControlChange()) << "a forgotten controller is echoed again";
}

TEST_F(MidiLearnTest, BindingsAreKeptByKnobNameAndAFreshWindowHasThemBack) {
    learnFrom(KnobId::FilterCutoff, 0, 74);
    learnFrom(KnobId::PitchEgLevel4, 15, 1);
    const auto kept = host.settings.values.at({"Velto", "MidiLearn", "Bindings"});
    // Each entry is the knob's name, the channel counted from 1 and the controller, so channel 15
    // is stored as 16.
    EXPECT_EQ(kept, "Filter CUTOFF=1/74;Pitch EG LEVEL4=16/1");

    // Three entries that must be skipped without losing the good ones: an unknown knob, channel 17
    // where MIDI has 16, and text without the form of a binding. The settings are changed before
    // the new window is built, because it takes its bindings from them.
    host.settings.values[{"Velto", "MidiLearn", "Bindings"}] = kept + ";No Such Knob=1/2;Output VOLUME=17/3;junk";
    VeltoWindow fresh{host.platform()};
    EXPECT_EQ(fresh.voicePanel.midiLearn.drives(0, 74), "Filter CUTOFF");
    EXPECT_EQ(fresh.voicePanel.midiLearn.drives(15, 1), "Pitch EG LEVEL4");
    EXPECT_EQ(fresh.voicePanel.midiLearn.bindingList.items().size(), 2u)
        << "what names no knob or channel is passed over";
}

TEST_F(MidiLearnTest, TheMonitorNamesTheKnobALearnedControllerTurns) {
    learnFrom(KnobId::FilterCutoff, 0, 74);
    // Clears away the learning message, so that the first one recorded is the turn.
    form.monitor.clearButton.click();
    controlChange(0, 74, 30);
    form.monitor.record.drain();
    ASSERT_FALSE(form.monitor.record.messages().empty());
    const MonitorRow row = form.monitor.row(form.monitor.record.messages().front());
    EXPECT_EQ(row.direction, "Received");
    EXPECT_NE(row.meaning.find(": turns Filter CUTOFF"), std::string::npos) << row.meaning;
}

}  // namespace
}  // namespace velto::test
