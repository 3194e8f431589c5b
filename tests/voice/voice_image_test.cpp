/*
 * Covers the voice image in memory, the bank of slots and the dumps sent to the MIDI output. The
 * image is 381 bytes: 61 common ones (0x00 to 0x3C), then four elements of 80 bytes each. An
 * element's address is its first-element address plus a multiple of 80, and the dump checks use
 * the same addresses to predict message lengths.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/form_fixture.h"
#include "voice/bank.h"
#include "voice/voice_dump.h"

namespace velto {
namespace {

using test::FormTest;

TEST_F(FormTest, StartUpVoiceHoldsTheDefaults) {
    const Bytes& v = form.voice.currentVoice;
    ASSERT_EQ(v.size(), 381u);
    EXPECT_EQ(std::string(v.begin(), v.begin() + 10), "Init Voice");
    EXPECT_EQ(v[0x0A], 0);
    EXPECT_EQ(v[0x0B], 1);
    EXPECT_EQ(v[0x0C], 127);
    // 0x3D to 0x8C is the first element and the 80 bytes after it the second; both start with the
    // same defaults.
    for (int a = 0x3D; a <= 0x8C; ++a) EXPECT_EQ(v[a], v[a + 80]) << std::hex << a;
    for (int a = 0x0D; a <= 0x3C; ++a) EXPECT_EQ(v[a], 0) << std::hex << a;
    // The third and fourth elements, up to the last index, 380.
    for (int a = 0xDD; a <= 0x17C; ++a) EXPECT_EQ(v[a], 0) << std::hex << a;
    // Spot checks of the element table against the panel's printed defaults.
    EXPECT_EQ(v[0x3E], 95);   // Saw Lead
    EXPECT_EQ(v[0x71], 127);  // FILTER EG LEVEL0
    EXPECT_EQ(v[0x89], 63);   // AMPLIFIER EG LEVEL2
    EXPECT_EQ(v[0x8C], 64);
    EXPECT_EQ(form.voice.initVoice, v);
}

TEST(VoiceAddressing, ElementAddressesAreOffsetCommonOnesNot) {
    VoiceImage voice;
    voice.currentVoice.assign(381, 0);
    voice.currentVoice[0xBD] = 20;
    voice.currentVoice[0x0C] = 99;
    // 0x6D + 80 = 0xBD, but 0x0C lies in the common part, so the same offset leaves it alone.
    EXPECT_EQ(voice.readVoiceByte(elementAddress(0x6D, 80)), 20);
    EXPECT_EQ(voice.readVoiceByte(elementAddress(0x0C, 80)), 99);
    EXPECT_EQ(voice.readVoiceByte(381), 0);  // past the end
}

TEST(VoiceBank, NamesAndBytesComeFromFilledCellsOnly) {
    Bank bank;
    for (int i = 0; i < 10; ++i) bank.writeBankByte(3, i, "Init Voice"[i]);
    bank.updateVoiceName(3);
    EXPECT_EQ(bank.voiceNames[3], "Init Voice");

    for (int i = 0; i < 4; ++i) bank.writeBankByte(4, i, "Pads"[i]);
    bank.updateVoiceName(4);
    EXPECT_EQ(bank.voiceNames[4], "Pads");
    // Four filled cells give a four-byte image and a four-letter name, with no padding for the
    // cells never written.
    EXPECT_EQ(bank.slotImage(4).size(), 4u);
    EXPECT_EQ(bank.readBankByte(4, 200), 0);  // empty cell

    bank.writeBankByte(5, 0x6D + 80, 33);
    EXPECT_EQ(bank.readBankByte(5, elementAddress(0x6D, 80)), 33);
}

// Adds nothing to the fixture; it gives the dump tests a suite name of their own.
class DumpTest : public FormTest {};

TEST_F(DumpTest, WholeVoiceIs391Bytes) {
    form.session.programNumber = 5;
    sendVoice(form.midi, form.voice.currentVoice, form.session.programNumber);
    ASSERT_EQ(host.out.sent.size(), 1u);
    const Bytes& m = host.out.sent[0];
    // 9 header bytes, 381 image bytes and F7. Unlike the file form, no checksum is added here.
    ASSERT_EQ(m.size(), 391u);
    EXPECT_EQ(hexText(Bytes(m.begin(), m.begin() + 9)), "F0 43 00 4B 02 7D 11 05 00");
    EXPECT_EQ(std::string(m.begin() + 9, m.begin() + 19), "Init Voice");
    EXPECT_EQ(m.back(), 0xF7);
}

TEST_F(DumpTest, EditEndsAtTheEditedByte) {
    sendVoiceEdit(form.midi, form.voice.currentVoice, form.session.programNumber, 0x00);
    sendVoiceEdit(form.midi, form.voice.currentVoice, form.session.programNumber, 0x6D + 80);
    ASSERT_EQ(host.out.sent.size(), 2u);
    EXPECT_EQ(hexText(host.out.sent[0]), "F0 43 00 4B 02 7D 11 00 00 49 F7");
    // Address 0xBD is 189, so 190 image bytes go out: 9 + 190 + 1 = 200.
    EXPECT_EQ(host.out.sent[1].size(), 200u);
}

TEST_F(DumpTest, FileLengthVoicesGoOutWholeButClearedOfStatusBytes) {
    form.voice.currentVoice.push_back(0x9A);  // a checksum byte from a file
    form.voice.currentVoice[0x20] = 0xC3;     // a malformed byte
    sendVoice(form.midi, form.voice.currentVoice, form.session.programNumber);
    const Bytes& m = host.out.sent.at(0);
    ASSERT_EQ(m.size(), 392u);
    // The extra byte is sent with its top bit cleared, not recomputed: 0x9A becomes 0x1A.
    EXPECT_EQ(m[9 + 381], 0x1A);
    EXPECT_EQ(m[9 + 0x20], 0x43);
    EXPECT_EQ(form.voice.currentVoice[0x20], 0xC3);  // the image keeps the byte as loaded
}

}  // namespace
}  // namespace velto
