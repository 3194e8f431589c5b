#pragma once

// Voice files built in code for the tests and the fuzz seeds: QS300 voice
// dumps with their checksums, Standard MIDI File chunks and events, junk.
// Everything here is written from the file formats themselves, apart from the
// readers and writers under test.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "midi/bytes.h"

namespace velto::test {

// 381 data bytes: "Voice NN" padded to ten characters, then bytes that differ
// from voice to voice.
Bytes fixtureImage(int voice);

// A whole QS300 voice dump of 392 bytes with its checksum.
Bytes qs300Dump(int voiceNumber, const Bytes& image, int device = 0);

// Standard MIDI File pieces.
Bytes variableLength(std::uint32_t value);
Bytes sysExEvent(const Bytes& message, std::uint32_t delta = 0);  // F0 <length> and the rest
// The message as an F0 event of its first `packet` bytes (F0 included), then
// F7 continuation events of at most `packet` bytes each.
Bytes sysExPackets(const Bytes& message, std::size_t packet, std::uint32_t delta = 0);
Bytes metaEvent(std::uint8_t type, const Bytes& data, std::uint32_t delta = 0);
Bytes textEvent(std::string_view text, std::uint32_t delta = 0);
Bytes noteEvents(int notes);            // note on and off on channel 1, with running status
Bytes trackChunk(const Bytes& events);  // "MTrk", its length, the events, End of Track
// The header chunk, then the tracks: format 0 for one track, 1 for more.
Bytes smfFile(const std::vector<Bytes>& tracks);

// Voices 0 to count - 1 of fixtureImage, as dumps to user voices 0, 1, ...
std::vector<Bytes> fixtureDumps(int count);
// A format-0 file: a tempo event, then one SysEx event per dump.
Bytes bankMid(int count);
// The dumps, one after the other.
Bytes concatenatedSyx(int count);
// Random bytes of every value, with no 0xF0 followed by 0x83.
Bytes junk(std::size_t size, unsigned seed);

Bytes joined(const std::vector<Bytes>& pieces);
// The bytes a slot gets from a dump: its image and its checksum byte.
Bytes slotBytesOf(const Bytes& dump);

}  // namespace velto::test
