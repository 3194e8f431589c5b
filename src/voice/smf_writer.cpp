/*
 * Builds the whole track in memory before the file, because the track's length stands ahead of its
 * bytes. Each message becomes a delta time from the one before it and an event, both appended to
 * the same buffer.
 */
#include "voice/smf_writer.h"

#include <algorithm>

namespace velto {

namespace {

// High byte first, dropping bits above the count: 500000 in three bytes is 07 A1 20.
void appendBigEndian(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(std::uint8_t(value >> (8 * i)));
}

// The groups are collected low first and copied in reverse, so only the last byte written lacks
// the top bit: 200 becomes 81 48, and 0 is a single 00.
void appendVariableLength(Bytes& out, std::uint32_t value) {
    Bytes groups{std::uint8_t(value & 0x7F)};
    while (value >>= 7) groups.push_back(std::uint8_t(0x80 | (value & 0x7F)));
    out.insert(out.end(), groups.rbegin(), groups.rend());
}

void appendEvent(Bytes& track, const Bytes& message) {
    if (message.empty()) return;
    if (message[0] != 0xF0) {
        track.insert(track.end(), message.begin(), message.end());
        return;
    }
    track.push_back(0xF0);
    // The length leaves out the F0 but counts the closing F7.
    appendVariableLength(track, std::uint32_t(message.size() - 1));
    track.insert(track.end(), message.begin() + 1, message.end());
}

}  // namespace

Bytes writeMidiFile(std::span<const TimedMessage> messages, const MidiFileLayout& layout, std::uint32_t endTick) {
    Bytes track;
    if (layout.microsecondsPerQuarter) {
        track.insert(track.end(), {0x00, 0xFF, 0x51, 0x03});
        appendBigEndian(track, std::uint32_t(*layout.microsecondsPerQuarter), 3);
    }
    std::uint32_t now = 0;
    for (const TimedMessage& timed : messages) {
        appendVariableLength(track, timed.tick - now);
        appendEvent(track, timed.message);
        now = timed.tick;
    }
    // Taking the later tick keeps this unsigned difference from wrapping when endTick is left at
    // 0.
    appendVariableLength(track, std::max(endTick, now) - now);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});  // end of track

    Bytes file{'M', 'T', 'h', 'd'};
    appendBigEndian(file, 6, 4);
    appendBigEndian(file, 0, 2);  // format 0
    appendBigEndian(file, 1, 2);  // one track
    appendBigEndian(file, std::uint32_t(layout.division), 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    appendBigEndian(file, std::uint32_t(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

}  // namespace velto
