#pragma once

// Reads the bytes a MIDI input hands over, in chunks of any size, as whole
// short messages: running status is filled in, a real-time byte comes out
// where it stands, even inside another message, and SysEx, undefined system
// messages and stray data bytes are skipped. It neither locks nor allocates,
// so it may run on a real-time thread.

#include <cstddef>
#include <cstdint>

#include "midi/ports.h"

namespace velto {

class ShortMessageReader {
public:
    // Calls `take(ShortMessage)` for each whole message, in order.
    template <class Take>
    void read(const std::uint8_t* bytes, std::size_t count, Take&& take) {
        for (std::size_t at = 0; at < count; ++at)
            if (step(bytes[at])) take(done_);
    }

private:
    bool step(std::uint8_t byte);

    int status_ = 0;  // of the message being read, 0 when none
    int held_ = 0;    // data bytes of it so far
    ShortMessage reading_;
    ShortMessage done_;
};

}  // namespace velto
