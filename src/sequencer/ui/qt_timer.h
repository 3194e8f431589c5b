#pragma once

// The periodic timer over Qt. Each tick is armed afresh for its absolute
// deadline on the steady clock (a precise single-shot QTimer for the whole
// milliseconds, then the event loop's next turns for the rest), so neither
// the handler's run time nor Qt's millisecond rounding adds up into drift.
// With a lead, ticks are raised that much before their deadline, for a
// sender that releases their notes on time.

#include <QTimer>
#include <chrono>

#include "sequencer/periodic_timer.h"
#include "sequencer/tick_grid.h"

namespace velto::ui {

class QtPeriodicTimer : public PeriodicTimer {
public:
    explicit QtPeriodicTimer(std::chrono::microseconds lead = {});

    int period() const override { return period_; }
    void setPeriod(int milliseconds) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;
    SteadyTime deadline() const override { return deadline_; }

private:
    void arm();
    void fire();

    QTimer timer_;
    TickGrid grid_;
    std::chrono::microseconds lead_;
    SteadyTime deadline_{};
    int period_ = 0;
    bool enabled_ = false;
    bool ticking_ = false;
};

}  // namespace velto::ui
