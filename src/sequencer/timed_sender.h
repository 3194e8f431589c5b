#pragma once

// Sending at a moment: the notes of a tick are handed over a little before
// they are due and leave for the port at their deadline, from a sending
// thread that sleeps on the steady clock, so a busy window does not move
// them. What is sent at once (MidiLink) and what is sent at a moment go out
// in the order they were given.

#include "midi/bytes.h"
#include "midi/midi_link.h"
#include "sequencer/periodic_timer.h"

namespace velto {

class TimedSender {
public:
    virtual ~TimedSender() = default;
    // One whole short message, to leave for the port at `when` (at once if that has passed).
    virtual void sendAt(const Bytes& message, TimePoint when) = 0;
    // Drops every note that still waits for its moment; an All Notes Off stays.
    virtual void flush() = 0;
};

// Where no sending thread exists: each message leaves at once, when the tick
// that made it runs. Its timer must then raise ticks at their deadline, not before.
class ImmediateSender : public TimedSender {
public:
    explicit ImmediateSender(MidiLink& midi) : midi_(midi) {}
    void sendAt(const Bytes& message, TimePoint) override {
        if (message.empty()) return;
        midi_.sendShortMessage(message[0], message.size() > 1 ? message[1] : 0, message.size() > 2 ? message[2] : 0);
    }
    void flush() override {}

private:
    MidiLink& midi_;
};

}  // namespace velto
