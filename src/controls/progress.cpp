/*
 * Holds the state of one piece of work from start() through advance() to end(), and notifies
 * observers at each change. Outside that span advance(), look() and cancel() do nothing.
 */
#include "controls/progress.h"

#include <algorithm>

namespace velto {

std::string Progress::countText() const {
    std::string text = std::to_string(done_) + " of " + std::to_string(work_.total);
    return work_.unit.empty() ? text : text + " " + work_.unit;
}

void Progress::start(Work work) {
    work_ = std::move(work);
    done_ = 0;
    active_ = true;
    notify();
}

void Progress::advance(int done, std::string caption) {
    done = std::clamp(done, 0, work_.total);
    // look() may advance at every repaint, so an unchanged count and caption must not notify
    // again.
    if (!active_ || (done == done_ && caption == work_.caption)) return;
    done_ = done;
    work_.caption = std::move(caption);
    notify();
}

void Progress::end() {
    if (!active_) return;
    active_ = false;
    // Also releases the look and cancel functions and whatever they captured.
    work_ = {};
    done_ = 0;
    notify();
}

// Each runs a copy: the work may end the progress, and with it the function, from inside.
void Progress::look() {
    if (!active_ || !work_.look) return;
    const auto look = work_.look;
    look();
}

void Progress::cancel() {
    if (!active_ || !work_.cancel) return;
    const auto cancel = work_.cancel;
    cancel();
}

}  // namespace velto
