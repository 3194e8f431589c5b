#pragma once

// A periodic timer on the toolkit's own timer, with no thread of its own: for
// a look now and then (the MIDI input's device, once a second), where a tick
// held up a little behind a busy window does no harm. Its ticks keep to the
// grid all the same.

#include <QTimer>

#include "sequencer/ui/grid_timer.h"

namespace velto::ui {

class QtCoarseTimer : public GridTimer {
public:
    QtCoarseTimer();

private:
    void arm() override;
    void disarm() override { timer_.stop(); }

    QTimer timer_;
};

}  // namespace velto::ui
