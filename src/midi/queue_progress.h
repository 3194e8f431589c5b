#pragma once

// Shows on a Progress how far the output queue has gone with the dumps just
// queued (a bank load, a bank sent to the module): the one now on the wire
// names the caption, and the work ends once the last byte of the last dump
// waiting has left. On a DIN link a bank of 32 voices takes about 8 s.

#include <functional>
#include <string>

#include "controls/progress.h"
#include "midi/output_queue.h"

namespace velto {

struct SendBatch {
    int dumps = 0;                            // the dumps just queued
    std::function<std::string(int)> caption;  // for the n-th (from 1) while it goes
    std::string unit;                         // "voices sent"
    std::function<void()> cancel;             // none: the batch cannot stop
};

class QueueProgress {
public:
    QueueProgress(OutputQueue& queue, Progress& progress) : queue_(queue), progress_(progress) {}

    // Follows `batch`, whose dumps are the last ones queued; a batch that is
    // already out shows nothing.
    void follow(SendBatch batch);

private:
    void look();

    OutputQueue& queue_;
    Progress& progress_;
    SendBatch batch_;
    long long before_ = 0;  // dumps handed to the port, or waiting ahead of the batch, when it came
};

}  // namespace velto
