#pragma once

// Where the frames of an audio server's cycles lie on the steady clock.
//
// Each cycle tells its first frame and when its process call began. A call
// begins late whenever the machine is busy, never early: so the earliest of
// the last few cycles, carried on to the current cycle at the nominal
// sample rate, says where the current cycle's first frame lies: the measure.
//
// Moments are placed on a line through the frames at the nominal rate, not
// on each cycle's measure, so that notes due a step apart on the steady
// clock lie the same number of frames apart, as a client counting frames
// would place them. The line keeps within a band of the measure: where the
// server's clock drifts from the steady one, or its cycles were held up, the
// line slews after it, a few hundred parts per million at most. It moves at
// once where the frames ran ahead of it further than the timed messages'
// lead allows (a message would miss its cycle), or fell far behind it.

#include <array>
#include <chrono>
#include <cstdint>

#include "midi/clock.h"

namespace velto {

class FrameClock {
public:
    static constexpr int Remembered = 16;  // cycles
    // How far the measure may lie from the line before the line follows it.
    static constexpr std::chrono::microseconds Band{1000};
    // Beyond these the line moves to the measure at once: frames that run
    // ahead would leave messages late; frames behind only delay them.
    static constexpr std::chrono::microseconds FramesAhead{4000};
    static constexpr std::chrono::microseconds FramesBehind{20000};
    // How fast the line slews: parts per million of the time between cycles.
    static constexpr long long SlewPpm = 200;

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

    TimePoint measuredStart(std::uint32_t firstFrame) const;
    Duration framesToTime(long long frames) const;
    void followMeasure(TimePoint measured, Duration sinceLastCycle);
    void startLineAt(TimePoint moment);

    std::array<Cycle, Remembered> seen_{};
    int count_ = 0;
    int newest_ = 0;
    std::uint32_t rate_ = 48000;
    long long frames_ = 0;  // the current cycle's first frame, counted on past 2^32
    long long lineFrame_ = 0;
    TimePoint lineMoment_{};  // the line passes through frame lineFrame_ here
    TimePoint start_{};       // of the current cycle's first frame, on the line
};

}  // namespace velto
