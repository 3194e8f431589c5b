#pragma once

// Timed notes through the output queue, whose sending thread releases them
// at their deadlines, in order with everything else the window sends.

#include "midi/output_queue.h"
#include "sequencer/timed_sender.h"

namespace velto {

class QueueSender : public TimedSender {
public:
    explicit QueueSender(OutputQueue& queue) : queue_(queue) {}
    void sendAt(const Bytes& message, TimePoint when) override { queue_.sendAt(message, when); }
    void flush() override { queue_.flush(); }

private:
    OutputQueue& queue_;
};

}  // namespace velto
