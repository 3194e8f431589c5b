#pragma once

// A periodic timer on the toolkit's own timer, with no thread of its own: for
// a look now and then (the MIDI input's device, once a second), where a tick
// held up a little behind a busy window does no harm. Its ticks keep to the
// grid all the same.

#include <QTimer>

#include "sequencer/periodic_timer.h"
#include "sequencer/tick_grid.h"

namespace velto::ui {

class QtCoarseTimer : public PeriodicTimer {
public:
    QtCoarseTimer();

    int period() const override { return period_; }
    void setPeriod(int milliseconds) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;
    TimePoint deadline() const override { return deadline_; }

private:
    void arm();
    void fire();

    TickGrid grid_;
    TimePoint deadline_{};
    int period_ = 0;
    bool enabled_ = false;
    bool ticking_ = false;
    QTimer timer_;
};

}  // namespace velto::ui
