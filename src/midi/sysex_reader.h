#pragma once

// Collects the SysEx messages in the bytes a MIDI input hands over, in chunks
// of any size, into fixed buffers: F0 to F7, real-time bytes inside left out.
// A message longer than the buffer is kept cut off (no F7 at its end), so the
// window can say why it was refused. Any other status byte ends a message
// unfinished, and it is dropped. No lock, no allocation: it may run on a
// real-time thread.

#include <array>
#include <cstddef>
#include <cstdint>

#include "midi/bytes.h"

namespace velto {

struct SysExMessage {
    static constexpr std::size_t Capacity = 1024;  // a QS300 voice dump is 392 bytes
    std::array<std::uint8_t, Capacity> bytes{};
    std::size_t size = 0;
    Bytes toBytes() const { return Bytes(bytes.begin(), bytes.begin() + size); }
};

class SysExReader {
public:
    // Calls `take(const SysExMessage&)` for each message that ended, in order.
    template <class Take>
    void read(const std::uint8_t* bytes, std::size_t count, Take&& take) {
        for (std::size_t at = 0; at < count; ++at)
            if (step(bytes[at])) take(reading_);
    }

private:
    bool step(std::uint8_t byte) {
        if (byte >= 0xF8) return false;  // real time, also inside a message
        if (byte == 0xF0) {
            inside_ = true;
            reading_.size = 0;
        }
        if (!inside_) return false;
        if (byte >= 0x80 && byte != 0xF0 && byte != 0xF7) {
            inside_ = false;  // another message began: this one is unfinished
            return false;
        }
        if (reading_.size < reading_.bytes.size()) reading_.bytes[reading_.size++] = byte;
        if (byte != 0xF7) return false;
        inside_ = false;
        return true;
    }

    SysExMessage reading_;
    bool inside_ = false;
};

}  // namespace velto
