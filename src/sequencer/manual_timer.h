#pragma once

// A periodic timer that ticks only when told: the window's timer where the
// host brings none (a headless window never plays on its own), and the
// tests' timer, on a clock the test sets.

#include "sequencer/periodic_timer.h"
#include "sequencer/tick_grid.h"

namespace velto {

class ManualTimer : public PeriodicTimer {
public:
    int period() const override { return period_; }
    void setPeriod(int milliseconds) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;
    TimePoint deadline() const override { return deadline_; }
    int missed() const override { return missed_; }

    // Raises the next tick, at its deadline, if the timer is enabled; with
    // `skipping`, that many ticks pass unraised before it, as behind a busy window.
    void tick(int skipping = 0);
    // The clock the grid starts from when the timer is enabled.
    TimePoint now{};

private:
    TickGrid grid_;
    TimePoint deadline_{};
    int period_ = 0;
    int missed_ = 0;
    bool enabled_ = false;
};

}  // namespace velto
