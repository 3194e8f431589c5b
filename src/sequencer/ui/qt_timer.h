#pragma once

// The periodic timer over Qt. A waker thread sleeps on the steady clock
// until the next tick's moment on the absolute grid and then posts the tick
// to the window thread's event loop, where it is raised; it goes on asleep
// to the moment after, so that arming for a tick on the grid wakes nobody. Posted work is
// served between paints, where the toolkit's own timers wait behind a busy
// window; and the grid keeps the handler's run time from adding up into
// drift. With a lead, ticks are raised that much before their deadline, for
// a sender that releases their notes on time.

#include <QObject>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "midi/ports.h"
#include "sequencer/ui/grid_timer.h"

namespace velto::ui {

class QtPeriodicTimer : public GridTimer {
public:
    explicit QtPeriodicTimer(std::chrono::microseconds lead = {});
    ~QtPeriodicTimer() override;
    QtPeriodicTimer(const QtPeriodicTimer&) = delete;
    QtPeriodicTimer& operator=(const QtPeriodicTimer&) = delete;

private:
    void arm() override;
    void disarm() override;
    void wake();

    QObject windowThread_;  // posted ticks run in its thread's event loop
    Poster post_;
    std::mutex lock_;  // guards the six below, shared with the waker
    std::condition_variable changed_;
    bool armed_ = false;
    bool closing_ = false;
    bool posted_ = false;         // a tick is posted and not yet raised
    bool waitingForArm_ = false;  // the waker sleeps until the next arming
    TimePoint wakeAt_{};
    Duration interval_{};  // the grid's period, for the waking after the next
    std::thread waker_;    // from the first arming on
};

}  // namespace velto::ui
