#pragma once

// What the toolkit's timers share: ticks on an absolute grid, raised one at
// a time on the window thread, those missed behind a busy window skipped.
// A timer says only how it wakes for the next tick (arm) and how it stops
// waking (disarm).

#include <chrono>

#include "sequencer/periodic_timer.h"
#include "sequencer/tick_grid.h"

namespace velto::ui {

class GridTimer : public PeriodicTimer {
public:
    int period() const override { return period_; }
    void setPeriod(int milliseconds) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;
    TimePoint deadline() const override { return deadline_; }
    int missed() const override { return missed_; }

protected:
    // Wakes the timer for the next tick, `lead` before its deadline; a waking
    // earlier than that arms again.
    explicit GridTimer(std::chrono::microseconds lead = {}) : lead_(lead) {}
    TimePoint nextWaking() const { return grid_.next() - lead_; }
    // On the window thread, when woken: raises the tick that is due.
    void fire();

private:
    virtual void arm() = 0;
    virtual void disarm() = 0;

    std::chrono::microseconds lead_;
    TickGrid grid_;
    TimePoint deadline_{};
    int period_ = 0;
    int missed_ = 0;
    bool enabled_ = false;
    bool ticking_ = false;  // a period set inside a tick arms after it
};

}  // namespace velto::ui
