#pragma once

// Where the frames of an audio server's cycles lie on the steady clock.
//
// Each cycle tells its first frame and when its process call began. A call
// begins late whenever the machine is busy, never early: so the earliest of
// the last few cycles, carried on to the current cycle at the nominal
// sample rate, says where the current cycle's first frame lies. A cycle that
// begins late moves nothing; a server whose frames jump against the steady
// clock (it lost or skipped time) is followed within those few cycles.

#include <array>
#include <cstdint>

#include "midi/clock.h"

namespace velto {

class FrameClock {
public:
    static constexpr int Remembered = 16;  // cycles

    // Forgets every cycle: a new server counts its frames afresh.
    void reset() { count_ = 0; }
    // At the start of each cycle.
    void cycle(std::uint32_t firstFrame, TimePoint began, std::uint32_t sampleRate);

    // Frames from the current cycle's first frame to `moment`, rounded down;
    // negative before it.
    long long framesUntil(TimePoint moment) const;
    // The moment of the frame `offset` frames into the current cycle.
    TimePoint momentOf(std::uint32_t offset) const;

private:
    struct Cycle {
        std::uint32_t firstFrame;
        TimePoint began;
    };

    std::array<Cycle, Remembered> seen_{};
    int count_ = 0;
    int newest_ = 0;
    std::uint32_t rate_ = 48000;
    TimePoint start_{};  // of the current cycle's first frame
};

}  // namespace velto
