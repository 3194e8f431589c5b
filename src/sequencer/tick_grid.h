#pragma once

// The deadlines of a periodic timer: tick n is due at origin + n x period.
// The origin is where the timer was enabled, and moves only when the period
// changes, to the deadline of the last tick; so the grid never drifts by the
// time it takes to serve a tick.

#include <chrono>

#include "sequencer/periodic_timer.h"

namespace velto {

class TickGrid {
public:
    void start(TimePoint now, int periodMilliseconds);
    // From the last deadline on; the same period again changes nothing.
    void setPeriod(int periodMilliseconds);

    TimePoint next() const { return origin_ + period_ * (served_ + 1); }
    TimePoint last() const { return origin_ + period_ * served_; }
    // The next tick was raised.
    void advance() { ++served_; }
    // Ticks whose deadline passed a whole period or more before `now` are
    // never raised: a window held up for a while resumes on the grid rather
    // than firing a burst of late ticks. Returns how many were skipped.
    int skipMissed(TimePoint now);

private:
    TimePoint origin_{};
    std::chrono::nanoseconds period_{std::chrono::milliseconds(1)};
    long long served_ = 0;
};

}  // namespace velto
