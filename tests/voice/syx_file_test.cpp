/*
 * Exercises two ways of reading .syx bytes. readSyxVoice takes one voice at fixed offsets and
 * ignores the header, while readSyxDumps searches a collection for dump messages and passes over
 * everything else. Both return a DumpRead whose dumps stay empty on failure, with a status, a
 * position and a message that say why.
 */
#include "voice/syx_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/dump_fixtures.h"

namespace velto {
namespace {

using namespace test;

// Nine bytes long; the offsets 9 and 18 expected below are one and two of these.
const Bytes XgSystemOn{0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7};

TEST(SyxVoice, TakesTheVoiceAtFixedOffsetsWhateverTheFirstNineBytes) {
    Bytes file = qs300Dump(5, fixtureImage(5));
    // Overwrites the F0, the identifying bytes and the slot number, mixing in status bytes, so a
    // reader that looked at any of them would fail.
    const Bytes nine{0x00, 0xFF, 0x83, 0xF0, 0x12, 0x99, 0x7F, 0x80, 0x01};
    std::copy(nine.begin(), nine.end(), file.begin());
    file.insert(file.end(), {0xF0, 0x01, 0x02});  // anything after the dump
    const DumpRead read = readSyxVoice(file);
    ASSERT_TRUE(read.complete()) << read.message;
    ASSERT_EQ(read.dumps.size(), 1u);
    EXPECT_EQ(read.dumps[0].slotBytes, slotBytesOf(qs300Dump(5, fixtureImage(5))));
    // The 381 image bytes plus the checksum, file indices 9 to 390.
    EXPECT_EQ(read.dumps[0].slotBytes.size(), 382u);
}

TEST(SyxVoice, RefusesAFileShorterThanOneDump) {
    const Bytes dump = fixtureDumps(1)[0];
    // 390 is the longest length still refused: it holds the whole image but lacks the checksum at
    // index 390.
    for (std::size_t size : {0, 9, 200, 390}) {
        const DumpRead read = readSyxVoice(std::span(dump).first(size));
        EXPECT_EQ(read.status, ReadStatus::Truncated) << size;
        EXPECT_TRUE(read.dumps.empty());
        EXPECT_NE(read.message.find(std::to_string(size) + " bytes"), std::string::npos) << read.message;
    }
    EXPECT_TRUE(readSyxVoice(std::span(dump).first(391)).complete());  // the F7 is not read
}

TEST(SyxVoice, RefusesAnImageByteOfTheTopBit) {
    Bytes file = fixtureDumps(1)[0];
    file[9 + 0x40] = 0xC3;
    const DumpRead read = readSyxVoice(file);
    EXPECT_EQ(read.status, ReadStatus::NotVoiceData);
    // The position counts from the start of the file, not of the image: 9 + 64 = 73.
    EXPECT_EQ(read.where, 9u + 0x40);
    EXPECT_NE(read.message.find("0xC3"), std::string::npos) << read.message;
}

TEST(SyxDumps, ReadsConcatenatedDumpsPastOtherMessagesAndStrayBytes) {
    const auto dumps = fixtureDumps(3);
    // The stray bytes include 0xFE, a status byte outside any message, and a data byte after the
    // last dump; neither may end the search or spoil a neighbouring dump.
    const Bytes file = joined({XgSystemOn, dumps[0], {0x00, 0x7F}, dumps[1], XgSystemOn, {0xFE}, dumps[2], {0x0A}});
    const DumpRead read = readSyxDumps(file);
    ASSERT_TRUE(read.complete()) << read.message;
    ASSERT_EQ(read.dumps.size(), 3u);
    EXPECT_EQ(read.dumps[0].offset, XgSystemOn.size());
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(read.dumps[i].slotBytes, slotBytesOf(dumps[i]));
    EXPECT_EQ(readSyxDumps(concatenatedSyx(32)).dumps.size(), 32u);
}

TEST(SyxDumps, SaysWhatIsWrongWithABrokenCollection) {
    const auto dumps = fixtureDumps(2);
    const std::size_t second = DumpSize;
    Bytes longer = dumps[1];
    // The added byte is a legal data byte, so the length alone gives the fault away: 393 instead
    // of 392.
    longer.insert(longer.begin() + 100, 0x00);
    Bytes broken = dumps[1];
    broken[200] = 0xF0;  // a new message begins inside the dump
    struct Case {
        const char* what;
        Bytes file;
        ReadStatus status;
        std::size_t where;
        const char* says;
    };
    // A bad dump is located by its first byte, here 392, rather than by the byte that broke it.
    // Three bytes that match the start of a dump count as a cut-off dump, not as a foreign
    // message. Without any dump the position is the end of the input: 2 * 9 = 18, or 0 when empty.
    const Case cases[] = {
        {"cut off", joined({dumps[0], Bytes(dumps[1].begin(), dumps[1].begin() + 300)}), ReadStatus::Truncated, second,
         "cut off"},
        {"cut off in its header", joined({dumps[0], {0xF0, 0x43, 0x00}}), ReadStatus::Truncated, second, "cut off"},
        {"one byte too long", joined({dumps[0], longer}), ReadStatus::Malformed, second, "393 bytes long"},
        {"broken by a status byte", joined({dumps[0], broken}), ReadStatus::Malformed, second, "broken by 0xF0"},
        {"no voice dump", joined({XgSystemOn, XgSystemOn}), ReadStatus::NoVoiceDump, 18, "no voice dump"},
        {"empty", {}, ReadStatus::NoVoiceDump, 0, "no voice dump"},
    };
    for (const Case& c : cases) {
        const DumpRead read = readSyxDumps(c.file);
        EXPECT_EQ(read.status, c.status) << c.what;
        EXPECT_EQ(read.where, c.where) << c.what;
        // The intact first dump is withheld too, so a caller never gets part of a collection.
        EXPECT_TRUE(read.dumps.empty()) << c.what;
        EXPECT_NE(read.message.find(c.says), std::string::npos) << c.what << ": " << read.message;
    }
}

}  // namespace
}  // namespace velto
