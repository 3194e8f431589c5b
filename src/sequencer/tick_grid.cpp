/*
 * Computes tick deadlines from an origin, a period and a count of ticks served.
 */
#include "sequencer/tick_grid.h"

#include <algorithm>

namespace velto {

namespace {
// At least 1 ms, so skipMissed never divides by zero.
std::chrono::nanoseconds periodOf(int milliseconds) { return std::chrono::milliseconds(std::max(1, milliseconds)); }
}  // namespace

void TickGrid::start(TimePoint now, int periodMilliseconds) {
    origin_ = now;
    period_ = periodOf(periodMilliseconds);
    served_ = 0;
}

void TickGrid::setPeriod(int periodMilliseconds) {
    const auto period = periodOf(periodMilliseconds);
    if (period == period_) return;
    origin_ = last();
    period_ = period;
    served_ = 0;
}

int TickGrid::skipMissed(TimePoint now) {
    if (now < next() + period_) return 0;
    const long long before = served_;
    // With origin 0, period 100 and 3 served, now = 650 gives 6 - 1 = 5: two ticks are skipped and
    // the next is due at 600.
    served_ = (now - origin_) / period_ - 1;
    return int(served_ - before);
}

}  // namespace velto
