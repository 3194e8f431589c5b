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
    {
        std::lock_guard hold(lock_);
        armed_ = true;
        wakeAt_ = nextWaking();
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

}  // namespace velto::ui
