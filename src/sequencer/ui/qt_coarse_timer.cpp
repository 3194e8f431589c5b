#include "sequencer/ui/qt_coarse_timer.h"

#include <algorithm>

namespace velto::ui {

QtCoarseTimer::QtCoarseTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
}

void QtCoarseTimer::setPeriod(int milliseconds) {
    period_ = milliseconds;
    grid_.setPeriod(milliseconds);
    if (enabled_ && !ticking_) arm();
}

void QtCoarseTimer::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) return timer_.stop();
    grid_.start(SteadyClock::now(), period_);
    arm();
}

void QtCoarseTimer::arm() {
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(grid_.next() - SteadyClock::now());
    timer_.start(int(std::max<long long>(0, wait.count())));
}

void QtCoarseTimer::fire() {
    if (!enabled_) return;
    const TimePoint now = SteadyClock::now();
    if (now < grid_.next()) return arm();  // woken early
    grid_.skipMissed(now);
    deadline_ = grid_.next();
    grid_.advance();
    ticking_ = true;
    if (Tick) Tick();
    ticking_ = false;
    if (enabled_) arm();
}

}  // namespace velto::ui
