/*
 * Steps a tick grid by hand, moving its own clock to each deadline it raises.
 */
#include "sequencer/manual_timer.h"

namespace velto {

void ManualTimer::setPeriod(int milliseconds) {
    period_ = milliseconds;
    grid_.setPeriod(milliseconds);
}

void ManualTimer::setEnabled(bool enabled) {
    // Enabling a running timer again must not restart its grid.
    if (enabled && !enabled_) grid_.start(now, period_);
    enabled_ = enabled;
}

void ManualTimer::tick(int skipping) {
    if (!enabled_) return;
    for (int i = 0; i < skipping; ++i) grid_.advance();
    missed_ = skipping;
    deadline_ = grid_.next();
    now = deadline_;
    // Advanced before Tick, while deadline_ still names the raised tick.
    grid_.advance();
    if (Tick) Tick();
}

}  // namespace velto
