/*
 * Recognises voice dumps and computes their checksum. The three tests share headerMatches but
 * differ in strictness: a whole dump, a valid sum, or just a plausible beginning.
 */
#include "voice/dump_format.h"

#include <algorithm>
#include <array>

namespace velto {

namespace {

// The header up to the address high byte; byte 2 is 0n, any device number.
constexpr std::array<std::uint8_t, VoiceHeaderSize> Header{0xF0, 0x43, 0x00, 0x4B, 0x02, 0x7D, 0x11};
constexpr std::size_t DeviceByte = 2;
constexpr std::size_t CountStart = 4;  // the checksum covers count, address and data

// Callers keep count within both start and the seven header bytes.
bool headerMatches(std::span<const std::uint8_t> start, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const bool match = i == DeviceByte ? start[i] < 0x10 : start[i] == Header[i];
        if (!match) return false;
    }
    return true;
}

}  // namespace

std::uint8_t dumpChecksum(std::span<const std::uint8_t> bytes) {
    unsigned sum = 0;
    for (std::uint8_t b : bytes) sum += b;
    // A sum of 0x145 gives 0x80 - 0x45 = 0x3B; the outer mask turns 0x80 into 0 when the low bits
    // are 0.
    return std::uint8_t((0x80 - (sum & 0x7F)) & 0x7F);
}

bool dumpChecksumValid(std::span<const std::uint8_t> message) {
    // The size test comes first, so that the bytes read after it exist.
    if (message.size() < CountStart + 2 || !headerMatches(message, CountStart) || message.back() != 0xF7) return false;
    unsigned sum = 0;
    for (std::uint8_t b : message.subspan(CountStart, message.size() - CountStart - 1)) sum += b;
    return (sum & 0x7F) == 0;
}

bool isVoiceDump(std::span<const std::uint8_t> message) {
    if (message.size() != DumpSize || !headerMatches(message, Header.size()) || message.back() != 0xF7) return false;
    const auto data = message.subspan(1, DumpSize - 2);
    return std::all_of(data.begin(), data.end(), [](std::uint8_t b) { return b < 0x80; });
}

// An empty start also gives true.
bool mayBeVoiceDump(std::span<const std::uint8_t> start) {
    return headerMatches(start, std::min(start.size(), Header.size()));
}

}  // namespace velto
