#pragma once

// The timer that drives the sequencer and the arpeggiator, as the core sees
// it. Ticks fall on an absolute grid (see TickGrid), so the run time of a
// handler never adds up into drift; they are raised on the window thread,
// one at a time, never inside another handler.

#include <functional>

#include "midi/clock.h"

namespace velto {

class PeriodicTimer {
public:
    virtual ~PeriodicTimer() = default;

    // Milliseconds between ticks. A new period counts from the deadline of
    // the last tick, so a change made inside a tick shapes the next one.
    virtual int period() const = 0;
    virtual void setPeriod(int milliseconds) = 0;

    // Enabling starts the grid now: the first tick is due one period later.
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

    // The moment the tick being raised is due. A timer may raise a tick a
    // little before it; what the tick plays is timed to this moment.
    virtual TimePoint deadline() const = 0;
    // How many ticks before this one were never raised (their moments passed
    // while the window was held up), so a handler can keep to the grid.
    virtual int missed() const = 0;

    std::function<void()> Tick;
};

}  // namespace velto
