/*
 * Exercises readSmfDumps, which walks the events of a Standard MIDI File and collects the voice
 * dumps in its SysEx events. The files are assembled in memory from events, tracks and a header,
 * so each case controls the exact bytes and offsets. Good files must give back the dumps in file
 * order, whether whole or split into packets; broken ones must give a status, a position and a
 * message, and no dumps at all.
 */
#include "voice/smf_sysex.h"

#include <gtest/gtest.h>

#include <string>

#include "support/dump_fixtures.h"
#include "voice/bank_file.h"

namespace velto {
namespace {

using namespace test;

TEST(SmfDumps, JoinsDumpsSplitIntoContinuationPackets) {
    const auto dumps = fixtureDumps(2);
    // The sizes lie around the edges of the format: 100 fits a one-byte length, 128 is the first
    // to need two (81 00), 390 leaves just the final F7 for a second packet, and 391 holds the
    // whole dump after its F0.
    for (std::size_t packet : {1, 100, 128, 390, 391}) {
        const Bytes file = smfFile(
            {trackChunk(joined({noteEvents(2), sysExPackets(dumps[0], packet), sysExPackets(dumps[1], packet)}))});
        const DumpRead read = readSmfDumps(file);
        ASSERT_TRUE(read.complete()) << packet << ": " << read.message;
        ASSERT_EQ(read.dumps.size(), 2u) << packet;
        EXPECT_EQ(read.dumps[0].slotBytes, slotBytesOf(dumps[0])) << packet;
        EXPECT_EQ(read.dumps[1].slotBytes, slotBytesOf(dumps[1])) << packet;
        // The offset names the F0 of the first packet, not the delta time before it.
        EXPECT_EQ(file[read.dumps[0].offset], 0xF0) << packet;
        // A first packet shorter than 384 bytes has no marker: the scan alone finds nothing.
        if (packet < 384) {
            EXPECT_EQ(scanMidDumps(file).status, ReadStatus::NoVoiceDump) << packet;
        }
    }
}

TEST(SmfDumps, ReadsWholeEventsOfEveryTrackInFileOrder) {
    const auto dumps = fixtureDumps(4);
    const Bytes escape = joined({variableLength(0), {0xF7, 0x02, 0xF3, 0x01}});  // raw bytes: no SysEx
    const Bytes file = smfFile({
        trackChunk(joined({textEvent("bank"), sysExEvent(dumps[0]), escape, sysExEvent(dumps[1])})),
        trackChunk(joined({noteEvents(5), sysExPackets(dumps[2], 64), noteEvents(1), sysExEvent(dumps[3])})),
    });
    const DumpRead read = readSmfDumps(file);
    ASSERT_TRUE(read.complete()) << read.message;
    ASSERT_EQ(read.dumps.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(read.dumps[i].slotBytes, slotBytesOf(dumps[i])) << i;
}

TEST(SmfDumps, PassesOverOtherSysEx) {
    // A complete message of another kind. It is also sent in packets of three, so the reader has
    // to join it before dropping it, and must not report it as a broken dump.
    const Bytes xgOn{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};
    const Bytes dump = fixtureDumps(1)[0];
    const DumpRead read =
        readSmfDumps(smfFile({trackChunk(joined({sysExEvent(xgOn), sysExPackets(xgOn, 3), sysExEvent(dump)}))}));
    ASSERT_TRUE(read.complete()) << read.message;
    EXPECT_EQ(read.dumps.size(), 1u);
}

TEST(SmfDumps, SaysWhatIsWrongWithABrokenFile) {
    const Bytes dump = fixtureDumps(1)[0];
    const Bytes whole = smfFile({trackChunk(sysExEvent(dump))});
    // Gives 23, the position of the first event's status byte.
    const std::size_t eventAt = 14 + 8 + 1;  // header chunk, track header, delta time
    Bytes twoTracksAnnounced = whole;
    // Byte 11 is the low byte of the header's track count, so the file promises a second track
    // that never comes.
    twoTracksAnnounced[11] = 2;
    // Carries 199 bytes after the F0 and no closing F7, which leaves the SysEx open for whatever
    // follows.
    const Bytes firstPacket =
        joined({variableLength(0), {0xF0}, variableLength(199), Bytes(dump.begin() + 1, dump.begin() + 200)});
    Bytes shortDump(dump.begin(), dump.begin() + 200);
    shortDump.push_back(0xF7);
    struct Case {
        const char* what;
        Bytes file;
        ReadStatus status;
        std::size_t where;
        const char* says;
    };
    // The position is the start of the damaged item: 14 for a cut track chunk, the event for a bad
    // event. In the last but one case, 83 07 announces 391 bytes but one follows.
    const Case cases[] = {
        {"not a MIDI file", concatenatedSyx(1), ReadStatus::Malformed, 0, "not a Standard MIDI File"},
        {"cut off in its track", Bytes(whole.begin(), whole.end() - 100), ReadStatus::Truncated, 14, "cut off"},
        {"cut off before a track", twoTracksAnnounced, ReadStatus::Truncated, whole.size(), "before track 2 of 2"},
        {"dump unfinished when the track ends", smfFile({trackChunk(firstPacket)}), ReadStatus::Malformed, eventAt,
         "not finished when its track ends"},
        {"dump interrupted by a SysEx", smfFile({trackChunk(joined({firstPacket, sysExEvent(dump)}))}),
         ReadStatus::Malformed, eventAt, "not finished before the SysEx"},
        {"dump too short", smfFile({trackChunk(sysExEvent(shortDump))}), ReadStatus::Malformed, eventAt,
         "201 bytes long instead of 392"},
        {"data byte without status", smfFile({trackChunk({0x00, 0x3C, 0x40})}), ReadStatus::Malformed, eventAt,
         "follows no status byte"},
        {"event past its track's end", smfFile({trackChunk({0x00, 0xF0, 0x83, 0x07, 0x43})}), ReadStatus::Malformed,
         eventAt, "runs past the end of its track"},
        {"no voice dump", smfFile({trackChunk(noteEvents(3))}), ReadStatus::NoVoiceDump, 0, "no voice dump"},
    };
    for (const Case& c : cases) {
        const DumpRead read = readSmfDumps(c.file);
        EXPECT_EQ(read.status, c.status) << c.what;
        if (c.status != ReadStatus::NoVoiceDump) {
            EXPECT_EQ(read.where, c.where) << c.what;
        }
        // Holds even for the interrupted dump, where a whole dump follows the unfinished one.
        EXPECT_TRUE(read.dumps.empty()) << c.what;
        EXPECT_NE(read.message.find(c.says), std::string::npos) << c.what << ": " << read.message;
    }
}

}  // namespace
}  // namespace velto
