#include "sequencer/ui/qt_timer.h"

#include "midi/ui/window_thread.h"

namespace velto::ui {

QtPeriodicTimer::QtPeriodicTimer(std::chrono::microseconds lead)
    : lead_(lead), post_(windowThreadPoster(&windowThread_)) {}

QtPeriodicTimer::~QtPeriodicTimer() {
    {
        std::lock_guard hold(lock_);
        closing_ = true;
    }
    changed_.notify_all();
    if (waker_.joinable()) waker_.join();
}

void QtPeriodicTimer::setPeriod(int milliseconds) {
    period_ = milliseconds;
    grid_.setPeriod(milliseconds);
    if (enabled_ && !ticking_) arm();
}

void QtPeriodicTimer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) {
        grid_.start(SteadyClock::now(), period_);
        arm();
        return;
    }
    std::lock_guard hold(lock_);
    armed_ = false;
}

void QtPeriodicTimer::arm() {
    {
        std::lock_guard hold(lock_);
        armed_ = true;
        wakeAt_ = grid_.next() - lead_;
    }
    changed_.notify_all();
    if (!waker_.joinable()) waker_ = std::thread([this] { wake(); });  // a timer never enabled needs none
}

// The waker: one posted tick per arming, at its moment.
void QtPeriodicTimer::wake() {
    std::unique_lock hold(lock_);
    while (!closing_) {
        if (!armed_) {
            changed_.wait(hold);
            continue;
        }
        if (SteadyClock::now() < wakeAt_) {
            changed_.wait_until(hold, wakeAt_);
            continue;
        }
        armed_ = false;
        post_([this] { fire(); });
    }
}

void QtPeriodicTimer::fire() {
    if (!enabled_) return;
    const TimePoint now = SteadyClock::now();
    if (now < grid_.next() - lead_) {  // armed again since this was posted
        arm();
        return;
    }
    grid_.skipMissed(now);
    deadline_ = grid_.next();
    grid_.advance();
    ticking_ = true;
    if (Tick) Tick();
    ticking_ = false;
    if (enabled_) arm();
}

}  // namespace velto::ui
