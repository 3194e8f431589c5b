/*
 * Feeds byte streams to the SysEx reader and compares the messages it hands to its callback, once
 * for a stream cut into chunks of several sizes and once for a message longer than the reader
 * keeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/sysex_reader.h"

namespace velto {
namespace {

std::vector<std::string> readInChunks(const Bytes& stream, std::size_t chunk) {
    // One reader serves every chunk, since a message begun in one read may end in a later one.
    SysExReader reader;
    std::vector<std::string> got;
    for (std::size_t at = 0; at < stream.size(); at += chunk)
        reader.read(stream.data() + at, std::min(chunk, stream.size() - at),
                    [&](const SysExMessage& m) { got.push_back(hexText(m.toBytes())); });
    return got;
}

TEST(SysExReader, CollectsWholeMessagesWhateverTheChunks) {
    const Bytes stream{0x90, 0x3C, 0x64, 0xF0, 0x43, 0xF8, 0x10, 0xF7, 0x80, 0x3C,
                       0x00, 0xF0, 0x43, 0x90, 0x3C, 0x64, 0xF0, 0x7E, 0xF7};
    for (std::size_t chunk : {1u, 2u, 5u, 64u})
        EXPECT_EQ(readInChunks(stream, chunk), (std::vector<std::string>{"F0 43 10 F7", "F0 7E F7"}))
            << "chunks of " << chunk;  // clock left out; a note-on ends the unfinished one
}

TEST(SysExReader, AMessageTooLongToKeepComesCutOff) {
    Bytes stream{0xF0};
    // F0 counts towards this size, so with the F7 added below the stream is Capacity + 11 bytes
    // long.
    stream.resize(SysExMessage::Capacity + 10, 0x11);
    stream.push_back(0xF7);
    SysExReader reader;
    std::vector<Bytes> got;
    reader.read(stream.data(), stream.size(), [&](const SysExMessage& m) { got.push_back(m.toBytes()); });
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].size(), SysExMessage::Capacity);
    EXPECT_NE(got[0].back(), 0xF7);
}

}  // namespace
}  // namespace velto
