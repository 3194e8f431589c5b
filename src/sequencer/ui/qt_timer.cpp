#include "sequencer/ui/qt_timer.h"

namespace velto::ui {

QtPeriodicTimer::QtPeriodicTimer(std::chrono::microseconds lead) : lead_(lead) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
}

void QtPeriodicTimer::setPeriod(int milliseconds) {
    period_ = milliseconds;
    grid_.setPeriod(milliseconds);
    if (enabled_ && !ticking_) arm();
}

void QtPeriodicTimer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) {
        timer_.stop();
        return;
    }
    grid_.start(SteadyClock::now(), period_);
    arm();
}

void QtPeriodicTimer::arm() {
    const auto left = grid_.next() - lead_ - SteadyClock::now();
    const auto wholeMilliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(left);
    timer_.start(std::max(0, int(wholeMilliseconds.count())));
}

void QtPeriodicTimer::fire() {
    const SteadyTime now = SteadyClock::now();
    if (now < grid_.next() - lead_) {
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
