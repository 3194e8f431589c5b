#pragma once

// Time for what goes out on the wire: the steady clock, which never jumps.
// Code that schedules takes a Clock so that tests can hand in their own.

#include <chrono>
#include <functional>

namespace velto {

using SteadyClock = std::chrono::steady_clock;
using TimePoint = SteadyClock::time_point;
using Duration = SteadyClock::duration;

using Clock = std::function<TimePoint()>;

inline TimePoint steadyNow() { return SteadyClock::now(); }

}  // namespace velto
