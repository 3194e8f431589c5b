#pragma once

// A QS300 voice bulk dump as files hold it: F0 43 0n 4B 02 7D 11 vv ll, the
// 381 image bytes, a checksum byte, F7. A dump read from a file gives a bank
// slot 382 bytes: the image, then the file's checksum byte as it stands.

#include <cstddef>
#include <cstdint>
#include <span>

#include "midi/bytes.h"
#include "voice/address_map.h"

namespace velto {

constexpr std::size_t DumpSize = 392;
constexpr std::size_t VoiceHeaderSize = 7;            // F0 43 0n 4B 02 7D 11
constexpr std::size_t DumpImageStart = 9;             // after the header and vv ll
constexpr std::size_t DumpSlotBytes = VoiceSize + 1;  // slot positions 1 to 382

// A voice to write into a bank file: its slot is the dump's user voice number.
struct BankVoice {
    int slot;
    Bytes image;
};

// The two's complement of the sum of `bytes` (count, address and data), low 7 bits.
std::uint8_t dumpChecksum(std::span<const std::uint8_t> bytes);

// True when `message` runs F0 43 0n 4B ... F7 and its count, address, data and
// checksum bytes add up to 0 in their low 7 bits.
bool dumpChecksumValid(std::span<const std::uint8_t> message);

// True when `message` is one whole QS300 voice dump: 392 bytes, the header
// F0 43 0n 4B 02 7D 11, data bytes below 0x80 up to the F7 that ends it.
// The checksum is not examined: files keep their own.
bool isVoiceDump(std::span<const std::uint8_t> message);

// True when the bytes present agree with a voice dump's header as far as
// they go, so that a message cut off after them may have been one.
bool mayBeVoiceDump(std::span<const std::uint8_t> start);

}  // namespace velto
