/*
 * Gathers sent messages from the ring and received ones into one bounded list, numbering each as
 * it is kept.
 */
#include "midi/midi_record.h"

namespace velto {

void MidiRecord::recordSent(const Bytes& message, TimePoint time) {
    if (!sent_.push(message, time)) lost_.fetch_add(1, std::memory_order_relaxed);
}

void MidiRecord::recordReceived(const Bytes& message, TimePoint time) {
    drain();
    if (!paused_) keep({time, Direction::Received, message});
}

std::size_t MidiRecord::drain() {
    std::size_t drained = 0;
    RecordedMessage message{{}, Direction::Sent, {}};
    while (sent_.pop(message.bytes, message.time)) {
        // Still popped while paused, so the ring empties and old messages do not turn up on
        // resuming.
        if (paused_) continue;
        keep(message);
        ++drained;
    }
    return drained;
}

void MidiRecord::clear() {
    // Otherwise messages sent before the clear would appear after it.
    drain();
    messages_.clear();
}

void MidiRecord::keep(RecordedMessage message) {
    if (messages_.size() == Capacity) messages_.pop_front();
    messages_.push_back(std::move(message));
    ++endSerial_;
}

}  // namespace velto
