#include "sequencer/ui/qt_timer.h"

#include "midi/ui/window_thread.h"

namespace velto::ui {

QtPeriodicTimer::QtPeriodicTimer(std::chrono::microseconds lead)
    : GridTimer(lead), post_(windowThreadPoster(&windowThread_)) {}

QtPeriodicTimer::~QtPeriodicTimer() {
    {
        std::lock_guard hold(lock_);
        closing_ = true;
    }
    changed_.notify_all();
    if (waker_.joinable()) waker_.join();
}

void QtPeriodicTimer::disarm() {
    std::lock_guard hold(lock_);
    armed_ = false;
}

void QtPeriodicTimer::arm() {
    bool wakeWaker = false;
    {
        std::lock_guard hold(lock_);
        const TimePoint next = nextWaking();
        // Where the waker already sleeps to this moment, foreseeing the grid, it is left asleep.
        wakeWaker = !armed_ || waitingForArm_ || next < wakeAt_;
        armed_ = true;
        posted_ = false;
        wakeAt_ = next;
        interval_ = std::chrono::milliseconds(period());
    }
    if (wakeWaker) changed_.notify_all();
    if (!waker_.joinable()) waker_ = std::thread([this] { wake(); });  // a timer never enabled needs none
}

// The waker: posts a tick at its moment, then sleeps to the next moment on
// the grid, where the tick's arming will most likely put it. A tick posted
// and not yet raised (the window is busy) is not posted again.
void QtPeriodicTimer::wake() {
    std::unique_lock hold(lock_);
    while (!closing_) {
        const TimePoint now = SteadyClock::now();
        if (!armed_ || (posted_ && now >= wakeAt_)) {
            waitingForArm_ = true;
            changed_.wait(hold);
            waitingForArm_ = false;
            continue;
        }
        if (now < wakeAt_) {
            changed_.wait_until(hold, wakeAt_);
            continue;
        }
        posted_ = true;
        post_([this] { fire(); });
        if (interval_ > Duration{}) wakeAt_ += interval_;
        else armed_ = false;
    }
}

}  // namespace velto::ui
