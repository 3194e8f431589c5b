#pragma once

// A Standard MIDI File of format 0 written from messages at ticks.

#include <cstdint>
#include <optional>
#include <span>

#include "midi/bytes.h"

namespace velto {

struct TimedMessage {
    std::uint32_t tick;  // from the start of the track, never before the message ahead of it
    Bytes message;       // a whole SysEx message F0 .. F7, or a whole short message
};

struct MidiFileLayout {
    int division;                                    // ticks per quarter note
    std::optional<int> microsecondsPerQuarter = {};  // a tempo event at 0, or none (120 bpm)
};

// One track: the tempo event if any, the messages in the order given (a SysEx
// as an F0 event of the bytes after its F0), then End of Track at `endTick`
// or at the last message's tick, whichever is later.
Bytes writeMidiFile(std::span<const TimedMessage> messages, const MidiFileLayout& layout, std::uint32_t endTick = 0);

}  // namespace velto
