/*
 * Checks the writers of voice dumps, both for a single .syx message and for a whole bank as .syx
 * or MIDI bytes. Fixture images go through a writer, and the result is compared with a dump from
 * qs300Dump or read back through the file readers. The offsets in the checks follow one layout:
 * nine header bytes with the slot at index 7, 381 image bytes, a checksum at 390 and F7 at 391.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dump_fixtures.h"
#include "voice/bank_file.h"
#include "voice/dump_format.h"
#include "voice/smf_sysex.h"
#include "voice/syx_file.h"

namespace velto {
namespace {

using namespace test;

// Keeps the caller's slot order, which the round trip relies on when it matches voices[i] with
// slots[i].
std::vector<BankVoice> fixtureBank(std::vector<int> slots) {
    std::vector<BankVoice> voices;
    for (int slot : slots) voices.push_back({slot, fixtureImage(slot)});
    return voices;
}

std::vector<int> allSlots() {
    std::vector<int> slots;
    for (int i = 0; i < 32; ++i) slots.push_back(i);
    return slots;
}

TEST(VoiceSyx, IsOneDumpWithItsChecksum) {
    // 02 + 7D + 11 = 0x90; its low 7 bits 0x10; the two's complement 0x70.
    const Bytes silent = writeVoiceSyx(0, Bytes(381, 0));
    ASSERT_EQ(silent.size(), 392u);
    EXPECT_EQ(hexText(Bytes(silent.begin(), silent.begin() + 9)), "F0 43 00 4B 02 7D 11 00 00");
    EXPECT_EQ(silent[390], 0x70);
    EXPECT_EQ(silent[391], 0xF7);

    for (int slot : {0, 7, 31}) {
        const Bytes dump = writeVoiceSyx(slot, fixtureImage(slot));
        EXPECT_EQ(dump, qs300Dump(slot, fixtureImage(slot))) << slot;
        EXPECT_TRUE(isVoiceDump(dump));
        EXPECT_TRUE(dumpChecksumValid(dump));
    }
}

TEST(VoiceSyx, WritesTheImageTo381BytesOf7Bits) {
    const Bytes shortImage(221, 0x21);  // after "Initialize Element1"
    const Bytes padded = writeVoiceSyx(3, shortImage);
    // An image of 221 bytes fills indices 0 to 220, so the dump byte at 9 + 221 is the first zero
    // of the padding.
    EXPECT_EQ(padded[9 + 220], 0x21);
    EXPECT_EQ(padded[9 + 221], 0x00);

    Bytes loaded = fixtureImage(4);
    loaded.push_back(0x55);  // a slot's old checksum byte: replaced by a fresh one
    EXPECT_EQ(writeVoiceSyx(4, loaded), qs300Dump(4, fixtureImage(4)));

    Bytes high(381, 0x41);
    // A set top bit would read as a status byte inside the message, so the writer keeps the low
    // seven bits: 0xC1 becomes 0x41, and the checksum has to agree with the masked byte.
    high[0] = 0xC1;
    const Bytes dump = writeVoiceSyx(1, high);
    EXPECT_EQ(dump[9], 0x41);
    EXPECT_TRUE(isVoiceDump(dump));
    EXPECT_TRUE(dumpChecksumValid(dump));
}

TEST(DumpChecksum, RefusesAChangedByte) {
    Bytes dump = writeVoiceSyx(2, fixtureImage(2));
    // Index 4 is the first byte summed, 7 the slot, 9 the first image byte and 390 the checksum
    // itself. Flipping the lowest bit moves the sum by one, which always shows in its low seven
    // bits.
    for (std::size_t at : {4u, 7u, 9u, 200u, 390u}) {
        Bytes changed = dump;
        changed[at] ^= 0x01;
        EXPECT_FALSE(dumpChecksumValid(changed)) << at;
    }
    EXPECT_FALSE(dumpChecksumValid(Bytes(dump.begin(), dump.end() - 1)));  // no F7
    EXPECT_FALSE(dumpChecksumValid(Bytes{0xF0, 0xF7}));
}

TEST(BankRoundTrip, BothFileKindsGiveBackTheSlotsNamesAndBytes) {
    for (const std::vector<int>& slots : {allSlots(), std::vector<int>{3, 17, 31}, std::vector<int>{0}}) {
        const auto voices = fixtureBank(slots);
        const Bytes mid = writeBankMidi(voices);
        const Bytes syx = writeBankSyx(voices);
        const DumpRead reads[] = {scanMidDumps(mid, BankVoices), readSmfDumps(mid), readSyxDumps(syx)};
        for (const DumpRead& read : reads) {
            ASSERT_TRUE(read.complete()) << read.message;
            ASSERT_EQ(read.dumps.size(), voices.size());
            for (std::size_t i = 0; i < voices.size(); ++i) {
                const Bytes& slot = read.dumps[i].slotBytes;
                // slotBytes carries the checksum after the image, so only the first 381 bytes are
                // compared.
                EXPECT_EQ(Bytes(slot.begin(), slot.begin() + 381), voices[i].image) << i;
                EXPECT_EQ(std::string(slot.begin(), slot.begin() + 10),
                          "Voice " + std::string(slots[i] < 10 ? "0" : "") + std::to_string(slots[i]) + "  ");
            }
        }
        // Each dump is addressed to its slot and passes the checksum check, in both files.
        for (std::size_t i = 0; i < voices.size(); ++i) {
            const auto inSyx = std::span(syx).subspan(i * DumpSize, DumpSize);
            EXPECT_EQ(inSyx[7], slots[i]);
            EXPECT_TRUE(dumpChecksumValid(inSyx));
            const std::size_t o = reads[0].dumps[i].offset;  // the event F0 83 07, then the dump after its F0
            // 83 07 is the variable-length number 3 * 128 + 7 = 391: the 392 dump bytes less the
            // F0, which the event itself supplies.
            EXPECT_EQ(hexText(Bytes(mid.begin() + std::ptrdiff_t(o), mid.begin() + std::ptrdiff_t(o) + 3)), "F0 83 07");
            EXPECT_EQ(Bytes(mid.begin() + std::ptrdiff_t(o + 3), mid.begin() + std::ptrdiff_t(o + 394)),
                      Bytes(inSyx.begin() + 1, inSyx.end()));
        }
    }
}

TEST(BankMidi, IsAFormatZeroFileOfOneTrack) {
    const Bytes mid = writeBankMidi(fixtureBank({0, 1}));
    EXPECT_EQ(hexText(Bytes(mid.begin(), mid.begin() + 14)), "4D 54 68 64 00 00 00 06 00 00 00 01 00 60");
    EXPECT_EQ(hexText(Bytes(mid.begin() + 14, mid.begin() + 18)), "4D 54 72 6B");
    const std::size_t track = (std::size_t(mid[18]) << 24) | (mid[19] << 16) | (mid[20] << 8) | mid[21];
    // The track length leaves out the 14-byte header chunk and the track's own 8-byte header,
    // hence 22.
    EXPECT_EQ(track, mid.size() - 22);
    EXPECT_EQ(hexText(Bytes(mid.end() - 4, mid.end())), "00 FF 2F 00");
}

}  // namespace
}  // namespace velto
