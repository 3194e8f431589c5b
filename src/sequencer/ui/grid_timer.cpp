/*
 * Raises ticks from the grid, one wake-up at a time, through the arm and disarm of the derived
 * timer.
 */
#include "sequencer/ui/grid_timer.h"

namespace velto::ui {

void GridTimer::setPeriod(int milliseconds) {
    period_ = milliseconds;
    grid_.setPeriod(milliseconds);
    if (enabled_ && !ticking_) arm();
}

void GridTimer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) return disarm();
    grid_.start(SteadyClock::now(), period_);
    arm();
}

void GridTimer::fire() {
    if (!enabled_) return;
    const TimePoint now = SteadyClock::now();
    if (now < nextWaking()) return arm();  // woken early, or armed again since
    missed_ = grid_.skipMissed(now);
    deadline_ = grid_.next();
    // Counted before the handler runs, so a setPeriod inside it builds the new grid on this tick's
    // deadline.
    grid_.advance();
    ticking_ = true;
    if (Tick) Tick();
    ticking_ = false;
    // The handler may have switched the timer off.
    if (enabled_) arm();
}

}  // namespace velto::ui
