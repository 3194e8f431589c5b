/*
 * Feeds voice dumps to a started window through the host's MIDI input and checks the bank, the
 * edited voice, the knobs, the status text and the MIDI output. The fixture first switches
 * reception on, then delivers each dump by queueing it and calling the input's handler. Slot 0 is
 * the one being edited, so a dump for it also goes on to the module, while one for slot 5 stays in
 * the bank.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/form_fixture.h"
#include "voice/syx_file.h"

namespace velto {
namespace {

// A started window receiving voice dumps, with a voice named `name` to receive.
class VoiceReceiverTest : public test::FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form.midiSetup.receiveDumpsBox.setChecked(true);
        form.midiSetup.okButton.click();
        // Anything sent so far is dropped, so a test sees just the traffic its own dump causes.
        host.out.sent.clear();
    }
    static Bytes dumpFor(int voiceNumber, const std::string& name) {
        Bytes image = VoiceImage{}.initVoice;
        std::copy(name.begin(), name.end(), image.begin());
        // This 99 is the marker the tests look for at 0x60 and on the cutoff knob, so it must
        // differ from the initial voice's value there.
        image[0x60] = 99;
        return writeVoiceSyx(voiceNumber, image);
    }
    void receive(const Bytes& message) {
        host.in.sysex.push_back(message);
        host.in.onMessage();
    }
    const std::string& status() { return form.statusText.caption(); }
};

TEST_F(VoiceReceiverTest, AValidDumpIsStoredIntoItsOwnSlot) {
    receive(dumpFor(5, "Brass Pad "));
    EXPECT_EQ(form.bank.voiceNames[5], "Brass Pad ");
    EXPECT_EQ(form.bank.readBankByte(5, 0x60), 99);
    EXPECT_NE(form.voice.currentVoice[0x60], 99);  // slot 5 is not the one edited
    EXPECT_TRUE(host.out.sent.empty());
    // The status counts voices from one, so slot 5 is reported as voice 6.
    EXPECT_NE(status().find("voice 6"), std::string::npos);
}

TEST_F(VoiceReceiverTest, TheEditedSlotIsShownAndTheModuleFollows) {
    receive(dumpFor(0, "Strings   "));
    EXPECT_EQ(form.voice.currentVoice[0x60], 99);
    EXPECT_EQ(form.voicePanel.boundKnobs.at(KnobId::FilterCutoff).value(), 99);  // FILTER CUTOFF
    EXPECT_EQ(form.programmer.renameBox.text(), "Strings   ");
    ASSERT_FALSE(host.out.sent.empty());
    EXPECT_EQ(hexText(Bytes(host.out.sent[0].begin(), host.out.sent[0].begin() + 9)), "F0 43 00 4B 02 7D 11 00 00");
}

TEST_F(VoiceReceiverTest, AVoiceReceivedIntoTheEditedSlotIsOneUndoStep) {
    const Bytes before = form.voice.currentVoice;
    receive(dumpFor(0, "Strings   "));
    EXPECT_EQ(form.editHistory.undoItem.caption(), "Undo Receive Voice");
    form.editHistory.undoItem.click();
    EXPECT_EQ(form.voice.currentVoice, before);
    EXPECT_EQ(form.voicePanel.boundKnobs.at(KnobId::FilterCutoff).value(), before[0x60]);
}

TEST_F(VoiceReceiverTest, WhatIsNoValidDumpChangesNothingAndSaysWhy) {
    Bytes badChecksum = dumpFor(5, "Bad Sum   ");
    // The checksum sits just before the closing F7. Flipping its lowest bit changes it by one and
    // keeps it a 7-bit value.
    badChecksum[badChecksum.size() - 2] ^= 0x01;
    Bytes cut = dumpFor(5, "Cut       ");
    // The bytes are taken from the inside, so the message still starts with F0 and ends with F7.
    cut.erase(cut.begin() + 100, cut.begin() + 110);
    const Bytes otherModel{0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
    struct Case {
        Bytes message;
        const char* why;
    } cases[] = {{badChecksum, "checksum is wrong"}, {cut, "392 bytes"}, {otherModel, "not a QS300 voice dump"}};
    for (const auto& c : cases) {
        const Bank before = form.bank;
        const Bytes voice = form.voice.currentVoice;
        receive(c.message);
        EXPECT_EQ(form.bank.voiceBank, before.voiceBank) << c.why;
        EXPECT_EQ(form.voice.currentVoice, voice) << c.why;
        // The output is not cleared between cases, so it has to stay empty through the whole loop.
        EXPECT_TRUE(host.out.sent.empty()) << c.why;
        EXPECT_NE(status().find(c.why), std::string::npos) << status();
    }
}

TEST(VoiceReceiving, IsOffUntilSwitchedOnAndTheChoiceIsKept) {
    test::MemoryPlatform host;
    {
        VeltoWindow form(host.platform());
        form.startUp();
        host.in.sysex.push_back(writeVoiceSyx(3, VoiceImage{}.initVoice));
        host.in.onMessage();
        EXPECT_TRUE(host.in.sysex.empty());  // taken, and dropped
        EXPECT_EQ(form.bank.voiceNames[3], "");
        form.midiSetup.receiveDumpsBox.setChecked(true);
        form.midiSetup.okButton.click();
    }
    // The first window is destroyed by now, so the setting can arrive here only through the host
    // both windows used.
    VeltoWindow again(host.platform());
    again.startUp();
    EXPECT_TRUE(again.midiSetup.receiveVoiceDumps);
}

}  // namespace
}  // namespace velto
