/*
 * Checks that ShortMessageReader cuts a byte stream into whole MIDI messages wherever the chunk
 * borders fall, and that ShortMessage derives its length from its status byte. The reader keeps a
 * partial message and the running status from one read() to the next and hands finished messages
 * to a callback, whose hex text is compared with a table.
 */
#include "midi/short_message_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velto {
namespace {

// Every message read from `chunks`, one after another, as hex text.
std::vector<std::string> readAll(const std::vector<Bytes>& chunks) {
    // One reader serves all the chunks; a new one for each would lose split messages and running
    // status.
    ShortMessageReader reader;
    std::vector<std::string> read;
    for (const Bytes& chunk : chunks)
        reader.read(chunk.data(), chunk.size(),
                    [&](const ShortMessage& message) { read.push_back(hexText(message.bytes())); });
    return read;
}

struct Case {
    const char* what;
    std::vector<Bytes> chunks;
    std::vector<std::string> read;
};

// Real-time bytes come out at once, even inside another message: 90 F8 3C FE 64 gives F8 and FE
// before 90 3C 64. System common messages end running status, so the 30 after F2 10 20 is skipped.
const Case Cases[] = {
    {"a whole message", {{0x90, 0x3C, 0x64}}, {"90 3C 64"}},
    {"running status in later chunks",
     {{0x90, 0x3C, 0x64}, {0x3E, 0x64}, {0x40, 0x00}},
     {"90 3C 64", "90 3E 64", "90 40 00"}},
    {"several messages in one chunk",
     {{0x80, 0x3C, 0x00, 0x3E, 0x00, 0xB1, 0x07, 0x64}},
     {"80 3C 00", "80 3E 00", "B1 07 64"}},
    {"a message split over chunks", {{0xE0}, {0x00}, {0x40}}, {"E0 00 40"}},
    {"two-byte messages and their running status", {{0xC2, 0x05, 0x06}, {0xD3, 0x40}}, {"C2 05", "C2 06", "D3 40"}},
    {"real-time bytes where they stand",
     {{0x90, 0xF8, 0x3C, 0xFE, 0x64, 0x3E}, {0xFA, 0x64}},
     {"F8", "FE", "90 3C 64", "FA", "90 3E 64"}},
    {"SysEx skipped, and it ends running status",
     {{0x90, 0x3C, 0x64, 0xF0, 0x43, 0x10, 0xF8, 0x4C, 0xF7, 0x3E, 0x64}},
     {"90 3C 64", "F8"}},
    {"a SysEx cut short by a status", {{0xF0, 0x43, 0x91, 0x3C, 0x64}}, {"91 3C 64"}},
    {"system common messages, with no running status",
     {{0xF2, 0x10, 0x20, 0x30, 0xF1, 0x05, 0x06, 0xF3, 0x02, 0xF6}},
     {"F2 10 20", "F1 05", "F3 02", "F6"}},
    {"undefined system messages skipped", {{0xF4, 0x01, 0xF5, 0xF9, 0xFD}}, {"F9", "FD"}},
    {"stray data bytes skipped", {{0x3C, 0x64}, {0x90, 0x3C, 0x64}}, {"90 3C 64"}},
    {"an unfinished message dropped for a new status", {{0x90, 0x3C, 0xB0, 0x07, 0x64}}, {"B0 07 64"}},
};

TEST(ShortMessageReader, ReadsWholeMessagesOutOfAnyChunks) {
    for (const Case& c : Cases) EXPECT_EQ(readAll(c.chunks), c.read) << c.what;
}

TEST(ShortMessage, SaysHowManyBytesItHas) {
    const std::pair<ShortMessage, int> sizes[] = {
        {{0x93, 0x3C, 0x64}, 3}, {{0xC3, 0x05}, 2}, {{0xD0, 0x40}, 2}, {{0xE0, 0x00, 0x40}, 3},
        {{0xF1, 0x05}, 2},       {{0xF2, 1, 2}, 3}, {{0xF6}, 1},       {{0xF8}, 1},
    };
    for (const auto& [message, size] : sizes) {
        EXPECT_EQ(message.size(), size) << hexText(message.bytes());
        EXPECT_EQ(int(message.bytes().size()), size);
    }
    // A C3 message has one data byte, so the third byte given here is left out of bytes().
    EXPECT_EQ(hexText(ShortMessage{0xC3, 0x05, 0x7F}.bytes()), "C3 05");
}

}  // namespace
}  // namespace velto
