/*
 * Checks scanMidDumps(), which finds voice dumps in the raw bytes of a file by their F0 83 mark
 * and does not follow the MIDI structure around them. The files are built in memory, and the bytes
 * found are compared with those of the dumps put in. A result holds the dumps in file order with
 * their offsets, or a status and a message when there is nothing to give. With the limit
 * BankVoices the scan ends after 32 dumps; without it, it runs through the whole file. In the file
 * a dump needs 393 bytes counted from its F0: 11 before the slot's bytes and 382 for the slot.
 */
#include "voice/bank_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/dump_fixtures.h"

namespace velto {
namespace {

using namespace test;

// Gives the file's size when the piece does not occur, as std::search() then returns the end. The
// start must not lie beyond the end of the file.
std::size_t offsetOf(const Bytes& file, const Bytes& piece, std::size_t from = 0) {
    return std::size_t(std::search(file.begin() + std::ptrdiff_t(from), file.end(), piece.begin(), piece.end()) -
                       file.begin());
}

TEST(MidScan, BankOfFortyGivesTheFirstThirtyTwoInFileOrder) {
    const Bytes file = bankMid(40);
    const auto dumps = fixtureDumps(40);
    const DumpRead bank = scanMidDumps(file, BankVoices);
    ASSERT_TRUE(bank.complete()) << bank.message;
    ASSERT_EQ(bank.dumps.size(), 32u);
    for (std::size_t i = 0; i < 32; ++i) {
        EXPECT_EQ(bank.dumps[i].slotBytes, slotBytesOf(dumps[i])) << i;
        // In the file a two-byte length stands between the F0 and the rest of the dump, so the
        // dump's second byte lies 3 after the offset. The 391 bytes that follow the F0 are 3 * 128
        // + 7, written as 83 07, which is where the mark's 83 comes from.
        EXPECT_EQ(bank.dumps[i].offset + 3, offsetOf(file, Bytes(dumps[i].begin() + 1, dumps[i].end()))) << i;
    }
    EXPECT_EQ(scanMidDumps(file).dumps.size(), 40u);  // a preset file: no count limit
}

TEST(MidScan, BankOfFiveGivesFive) {
    const DumpRead bank = scanMidDumps(bankMid(5), BankVoices);
    ASSERT_TRUE(bank.complete()) << bank.message;
    EXPECT_EQ(bank.dumps.size(), 5u);
    EXPECT_EQ(bank.dumps[4].slotBytes, slotBytesOf(fixtureDumps(5)[4]));
}

TEST(MidScan, PresetFileOfTwoDumpsGivesBothInOrder) {
    const DumpRead preset = scanMidDumps(bankMid(2));
    ASSERT_EQ(preset.dumps.size(), 2u);
    // The slot's first ten bytes are the voice name, filled up with blanks, which makes the order
    // of the dumps easy to see.
    EXPECT_EQ(std::string(preset.dumps[0].slotBytes.begin(), preset.dumps[0].slotBytes.begin() + 10), "Voice 00  ");
    EXPECT_EQ(std::string(preset.dumps[1].slotBytes.begin(), preset.dumps[1].slotBytes.begin() + 10), "Voice 01  ");
}

TEST(MidScan, ReadsDumpsWhereverTheyLie) {
    // 40 KB of lyrics before the dumps, and a dump closing a 100 KB file.
    const auto dumps = fixtureDumps(3);
    const Bytes events = joined({textEvent(std::string(40000, 'x')), sysExEvent(dumps[0]), sysExEvent(dumps[1]),
                                 textEvent(std::string(60000, 'y')), sysExEvent(dumps[2])});
    const Bytes file = smfFile({trackChunk(events)});
    const DumpRead read = scanMidDumps(file);
    ASSERT_TRUE(read.complete()) << read.message;
    ASSERT_EQ(read.dumps.size(), 3u);
    // Beyond what a signed 16-bit offset can hold. The third dump, past 100000, is beyond an
    // unsigned one as well.
    EXPECT_GT(read.dumps[0].offset, 32767u);
    EXPECT_GT(read.dumps[2].offset, 100000u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(read.dumps[i].slotBytes, slotBytesOf(dumps[i]));
}

TEST(MidScan, ReadsAnyBytesOfJunkAroundTheDumps) {
    // With junk in front, the file does not even begin with a MIDI header, and the scan still has
    // to find the dumps.
    const Bytes file = joined({junk(5000, 1), bankMid(3), junk(5000, 2)});
    const DumpRead read = scanMidDumps(file);
    ASSERT_TRUE(read.complete()) << read.message;
    EXPECT_EQ(read.dumps.size(), 3u);
}

TEST(MidScan, TakesTheDumpAtFixedOffsetsWhateverItsHeaderAndChecksum) {
    Bytes dump = qs300Dump(17, fixtureImage(9), 3);  // device 3, voice 17: the loader picks the slot
    dump[390] = 0x9A;                                // a checksum byte no module would send
    const DumpRead read = scanMidDumps(smfFile({trackChunk(sysExEvent(dump))}));
    ASSERT_EQ(read.dumps.size(), 1u);
    EXPECT_EQ(read.dumps[0].slotBytes, slotBytesOf(dump));
    // Index 390 of the dump is 381 in the slot, since the nine header bytes are left out. The
    // checksum is thus the slot's last byte and is passed on unchecked.
    EXPECT_EQ(read.dumps[0].slotBytes[381], 0x9A);
}

TEST(MidScan, MarkerInsideATextEventIsReadAsAVoice) {
    // F0 83 and 391 more 7-bit bytes inside lyrics: by the marker rule a dump.
    std::string text = "\xF0\x83";
    for (int i = 0; i < 391; ++i) text += char('a' + i % 26);
    const Bytes file = smfFile({trackChunk(textEvent(text))});
    const DumpRead read = scanMidDumps(file);
    ASSERT_EQ(read.dumps.size(), 1u);
    EXPECT_EQ(read.dumps[0].offset, offsetOf(file, {0xF0, 0x83}));
    // The two bytes of the mark and the next nine are skipped, as in a real dump, which leaves 393
    // - 11 = 382 bytes for the slot.
    EXPECT_EQ(std::string(read.dumps[0].slotBytes.begin(), read.dumps[0].slotBytes.end()), text.substr(11));
}

TEST(MidScan, PassesOverAMarkedEventWhoseBytesAreNoVoice) {
    // A 384-byte SysEx of another kind: the bytes the slot would take run on
    // into the next events, whose status bytes are no voice data.
    Bytes other{0xF0, 0x43, 0x10, 0x4C};
    // With the F7 the event has 384 bytes after its F0, a length written as 83 00, so it bears the
    // mark. It takes up 387 bytes of the file where a dump needs 393, so the slot would take in
    // the F7 and six bytes of what follows.
    other.resize(384, 0x11);
    other.push_back(0xF7);
    const Bytes dump = fixtureDumps(1)[0];
    const DumpRead read =
        scanMidDumps(smfFile({trackChunk(joined({sysExEvent(other), noteEvents(4), sysExEvent(dump)}))}));
    ASSERT_TRUE(read.complete()) << read.message;
    ASSERT_EQ(read.dumps.size(), 1u);
    EXPECT_EQ(read.dumps[0].slotBytes, slotBytesOf(dump));

    // Without a real dump the result is a failure, and the message counts the mark that was passed
    // over, unlike the plain message for a file that has none.
    const DumpRead alone = scanMidDumps(smfFile({trackChunk(joined({sysExEvent(other), noteEvents(4)}))}));
    EXPECT_EQ(alone.status, ReadStatus::NoVoiceDump);
    EXPECT_NE(alone.message.find("passed over 1 F0 83 mark"), std::string::npos) << alone.message;
}

TEST(MidScan, FileWithoutDumpSaysSo) {
    // An empty file, bytes without structure and a proper MIDI file with notes only all have to
    // end in the same plain answer.
    for (const Bytes& file : {Bytes{}, junk(10000, 3), smfFile({trackChunk(noteEvents(10))})}) {
        const DumpRead read = scanMidDumps(file);
        EXPECT_EQ(read.status, ReadStatus::NoVoiceDump);
        EXPECT_TRUE(read.dumps.empty());
        EXPECT_EQ(read.message, "no voice dump in the file");
    }
}

TEST(MidScan, TruncatedLastDumpGivesNothing) {
    const Bytes whole = bankMid(3);
    // Found by scanning the whole file first, so the cuts are placed relative to where the third
    // dump really starts.
    const std::size_t third = scanMidDumps(whole).dumps[2].offset;
    struct Cut {
        const char* what;
        std::size_t size;
    };
    // The last slot byte lies 392 after the F0, so a file of third + 392 bytes lacks just that
    // one, while one byte more makes the dump complete.
    const Cut cuts[] = {
        {"just after the marker", third + 2},
        {"in the image", third + 200},
        {"before the checksum byte", third + 392},
    };
    for (const Cut& cut : cuts) {
        const DumpRead read = scanMidDumps(std::span(whole).first(cut.size));
        EXPECT_EQ(read.status, ReadStatus::Truncated) << cut.what;
        EXPECT_EQ(read.where, third) << cut.what;
        // The first two dumps are whole, yet they are not handed out either: a cut-off file gives
        // all or nothing.
        EXPECT_TRUE(read.dumps.empty()) << cut.what;
        EXPECT_NE(read.message.find(atByte(third)), std::string::npos) << read.message;
    }
    // The F7 is not read: a file that ends just before it is whole.
    EXPECT_EQ(scanMidDumps(std::span(whole).first(third + 393)).dumps.size(), 3u);
    // A bank stops at 32: a cut-off dump after those is never reached.
    const Bytes forty = bankMid(40);
    // Taking 200 bytes off the end cuts into the fortieth dump, which alone is longer than that.
    // The limited scan has its 32 by then, and the unlimited one below runs into the cut.
    EXPECT_TRUE(scanMidDumps(std::span(forty).first(forty.size() - 200), BankVoices).complete());
    EXPECT_EQ(scanMidDumps(std::span(forty).first(forty.size() - 200)).status, ReadStatus::Truncated);
}

}  // namespace
}  // namespace velto
