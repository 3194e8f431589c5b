/*
 * Checks what the window sends and shows when it starts, when it closes and when its menu items,
 * knobs and part selector are used. The StartUp tests build their own host and window, while the
 * FormTest ones take both from the fixture. The in-memory output records messages as hex text;
 * take() returns them and empties the record, so a later check in the same test sees only what
 * came after.
 */
#include <gtest/gtest.h>

#include "midi/messages.h"
#include "shell/velto_window.h"
#include "support/form_fixture.h"
#include "support/memory_platform.h"

namespace velto {
namespace {

using test::FormTest;
using Sent = std::vector<std::string>;

TEST(StartUp, TheModuleHearsExactlyTheThreeSystemMessages) {
    test::MemoryPlatform host;
    VeltoWindow form(host.platform());
    form.startUp();
    // The exact comparison also shows that a start without edits sends neither the voice nor the
    // effect settings.
    EXPECT_EQ(host.out.take(),
              (Sent{"F0 43 10 4C 00 00 7E 00 F7", "F0 43 10 4C 00 00 7F 00 F7", "F0 43 10 4C 02 01 5A 01 F7"}));
    EXPECT_EQ(form.programmer.presetName.caption(), "PRESET 1");
    EXPECT_EQ(form.programmer.renameBox.text(), "Load Bank!");
    EXPECT_EQ(form.programmer.partNumber.caption(), "1");
    EXPECT_EQ(form.play.menu.caption(), "Sequencer");
    EXPECT_TRUE(form.windowPanel.visible());
    EXPECT_FALSE(form.midiSetup.midiPanel.visible());
    EXPECT_EQ(form.effects.reverbList.text(), "Hall1");
    EXPECT_EQ(form.effects.chorusList.text(), "Chorus1");
    EXPECT_EQ(form.effects.variationList.text(), "Delay LCR");
    EXPECT_TRUE(form.effects.systemEffectItem.checked());
    EXPECT_FALSE(form.effects.insertionItems.at(1).checked());
    EXPECT_TRUE(form.effects.reverbPanel.visible());
    EXPECT_FALSE(form.effects.chorusPanel.visible() || form.effects.variationPanel.visible());
}

// The window shows before the MIDI system opens. Edits made meanwhile meet
// the closed port; once it opens the module, reset, hears the panel as it
// stands: the whole edited voice and every effect setting.
TEST(StartUp, EditsMadeBeforeTheMidiSystemOpensReachTheModuleAfterItsReset) {
    auto edit = [](VeltoWindow& form) {
        form.voicePanel.boundKnobs.at(KnobId::FilterCutoff).setValue(20);
        form.effects.fxKnobs.at(2).setValue(10);  // REVERB TIME
    };
    test::MemoryPlatform opened;
    VeltoWindow reference(opened.platform());
    reference.startUp();
    edit(reference);
    // The reference window was edited with its port open, and its final state supplies the
    // messages expected of the other one. The full voice length is passed because the module has
    // heard none of the edits and needs the whole voice.
    const Sent voice{hexText(msg::voiceDump(0, reference.voice.currentVoice, reference.voice.currentVoice.size()))};
    Sent effects;
    for (const Bytes& message : reference.effects.settingMessages()) effects.push_back(hexText(message));

    test::MemoryPlatform host;
    VeltoWindow form(host.platform());
    form.startWindow();
    EXPECT_EQ(form.statusText.caption(), "Opening the MIDI system...");
    edit(form);
    EXPECT_TRUE(host.out.sent.empty());
    form.openMidi();
    // The reset messages must lead: a voice or effect setting sent ahead of them would be lost
    // when the module resets.
    Sent expected{"F0 43 10 4C 00 00 7E 00 F7", "F0 43 10 4C 00 00 7F 00 F7", "F0 43 10 4C 02 01 5A 01 F7"};
    expected.insert(expected.end(), voice.begin(), voice.end());
    expected.insert(expected.end(), effects.begin(), effects.end());
    EXPECT_EQ(host.out.take(), expected);
    EXPECT_EQ(form.statusText.caption().find("Opening"), std::string::npos);

    // Edits that are undone again leave the module with the reset alone.
    test::MemoryPlatform undone;
    VeltoWindow again(undone.platform());
    again.startWindow();
    // The start value is read from the knob so that putting it back gives an unedited voice. Three
    // messages then prove that the end state decides, not the fact that a knob moved.
    const int cutoff = again.voicePanel.boundKnobs.at(KnobId::FilterCutoff).value();
    again.voicePanel.boundKnobs.at(KnobId::FilterCutoff).setValue(20);
    again.voicePanel.boundKnobs.at(KnobId::FilterCutoff).setValue(cutoff);
    again.openMidi();
    EXPECT_EQ(undone.out.take().size(), 3u);
}

TEST(StartUp, WithNoOutputDevicesOpensTheDefaultEntry) {
    test::MemoryPlatform host;
    VeltoWindow form(host.platform());
    form.startUp();
    EXPECT_EQ(form.midiSetup.midiOutList.items(), (Sent{"Velto Out"}));
    EXPECT_EQ(host.out.actions, (Sent{"open -1"}));
    EXPECT_EQ(form.midiSetup.midiInList.items(), (Sent{"None"}));
    EXPECT_FALSE(host.in.isOpen());
}

TEST(StartUp, AnOutputThatFailsToOpenIsReportedAndNothingStops) {
    test::MemoryPlatform host;
    host.out.devices = {"Velto Out", "Synth A"};  // a MIDI system, but its port will not open
    host.out.failOpen = true;
    VeltoWindow form(host.platform());
    form.startUp();
    EXPECT_TRUE(host.out.sent.empty());
    EXPECT_NE(form.statusText.caption().find("stays closed"), std::string::npos);
    EXPECT_EQ(form.voice.currentVoice.size(), 381u);
}

TEST(closeWindow, ResetsStopsAndClosesTheOutput) {
    test::MemoryPlatform host;
    VeltoWindow form(host.platform());
    form.startUp();
    // With the open from start-up dropped, the record holds the shutdown alone: the output is
    // reset and stopped while still open, and closed last.
    host.out.actions.clear();
    EXPECT_TRUE(form.queryUnload());
    form.unloadWindow();
    EXPECT_EQ(host.out.actions, (Sent{"reset", "stop", "close"}));
}

TEST_F(FormTest, ExitSilencesResetsBothPortsThenUnloads) {
    bool unloaded = false;
    // Exit ends in this callback. The test puts its own in place, so unloadWindow() is not run and
    // no "close" appears among the actions below.
    form.closeWindow = [&] { unloaded = true; };
    host.out.actions.clear();
    form.exitItem.click();
    EXPECT_EQ(host.out.take(), (Sent{"B0 7B 00"}));
    EXPECT_EQ(host.out.actions, (Sent{"reset", "stop"}));
    EXPECT_EQ(host.in.actions, (Sent{"reset", "stop"}));
    EXPECT_TRUE(unloaded);
}

TEST_F(FormTest, SystemMenuSendsAndMovesItsCheckMarks) {
    form.systemCommands.systemItems[2].click();
    // A second click on the checked item sends the whole group again and leaves the mark on, so
    // the item works as a command, not as a toggle.
    form.systemCommands.systemItems[2].click();
    EXPECT_EQ(host.out.take(), (Sent{"F0 43 10 4C 00 00 7E 00 F7", "B0 00 3F", "B0 20 00", "C0 00",
                                     "F0 43 10 4C 00 00 7E 00 F7", "B0 00 3F", "B0 20 00", "C0 00"}));
    EXPECT_TRUE(form.systemCommands.systemItems[2].checked());
    form.systemCommands.systemItems[1].click();
    EXPECT_EQ(host.out.take(), (Sent{"F0 43 10 4C 00 00 7F 00 F7"}));
    EXPECT_TRUE(form.systemCommands.systemItems[2].checked());
    form.systemCommands.systemItems[0].click();
    EXPECT_EQ(host.out.take(), (Sent{"F0 43 10 4C 00 00 7E 00 F7"}));
    EXPECT_TRUE(form.systemCommands.systemItems[0].checked());
    EXPECT_FALSE(form.systemCommands.systemItems[2].checked());
}

TEST_F(FormTest, PanicSilencesAllSixteenChannels) {
    form.systemCommands.panicItem.click();
    Sent expected;
    for (const char* status :
         {"B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9", "BA", "BB", "BC", "BD", "BE", "BF"})
        expected.push_back(std::string(status) + " 7B 00");
    EXPECT_EQ(host.out.take(), expected);
}

TEST_F(FormTest, GlideSwitchesPortamentoOnAtEveryMove) {
    form.session.currentPart = 2;
    form.systemCommands.glideKnob.setValue(10);
    // A move to 0 still switches portamento on (41 with 40) before it sends the time (05), so time
    // 0 is not taken as off.
    form.systemCommands.glideKnob.setValue(0);
    EXPECT_EQ(host.out.take(), (Sent{"B2 41 40", "B2 05 0A", "B2 41 40", "B2 05 00"}));
}

TEST_F(FormTest, ChannelSelectorSilencesThePartItLeavesAndSetsTheChannel) {
    form.programmer.partSelect.setValue(2);
    EXPECT_EQ(form.programmer.partNumber.caption(), "3");
    EXPECT_EQ(form.session.currentPart, 2);
    form.effects.variationSendKnob.setValue(0);
    form.programmer.partSelect.setValue(15);
    EXPECT_EQ(form.programmer.partNumber.caption(), "16");
    // Leaving part 0 silences channel B0. The send knob then goes out on B2, the new channel, and
    // leaving part 2 silences B2. Parts count from 0, captions from 1.
    EXPECT_EQ(host.out.take(), (Sent{"B0 7B 00", "B2 5E 00", "B2 7B 00"}));
    EXPECT_EQ(form.session.programNumber, 0);
}

TEST_F(FormTest, UnisonTogglesMonoOnPartOne) {
    // Another part is current, yet the messages must address the first one: the 00 after 08 is the
    // part. The 05 behind it is the mono/poly parameter and only happens to equal the current
    // part.
    form.session.currentPart = 5;
    form.systemCommands.monoPolyButton.click();
    EXPECT_EQ(form.systemCommands.monoPolyButton.caption(), "MONO");
    form.systemCommands.monoPolyButton.click();
    EXPECT_EQ(form.systemCommands.monoPolyButton.caption(), "POLY");
    EXPECT_EQ(host.out.take(), (Sent{"F0 43 10 4C 08 00 05 00 F7", "F0 43 10 4C 08 00 05 01 F7"}));
}

}  // namespace
}  // namespace velto
