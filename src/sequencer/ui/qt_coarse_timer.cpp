/*
 * Runs the grid's wakings on a one-shot toolkit timer, started anew by each arm().
 */
#include "sequencer/ui/qt_coarse_timer.h"

#include <algorithm>

namespace velto::ui {

QtCoarseTimer::QtCoarseTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
}

void QtCoarseTimer::arm() {
    // Rounded up: cutting 2.4 ms to 2 would wake early. A moment already past waits 0.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(nextWaking() - SteadyClock::now());
    timer_.start(int(std::max<long long>(0, wait.count())));
}

}  // namespace velto::ui
