#pragma once

// The editor's senders over the output port: every message goes out through
// sendShortMessage or sendSysEx, which make it safe for the wire first.

#include "midi/bytes.h"
#include "midi/ports.h"

namespace velto {

class MidiLink {
public:
    explicit MidiLink(OutputPort& out) : out_(out) {}

    OutputPort& output() { return out_; }

    // Status and as many data bytes as the status calls for (a program change is two bytes).
    void sendShortMessage(int status, int data1, int data2 = 0);
    void sendSysEx(const Bytes& message);

    void sendControlChange(int controller, int value, int channel);
    // Bank select MSB 63 (the user voices), LSB 0, then the program change.
    void sendProgramChange(int program, int channel);
    void allNotesOff(int channel) { sendControlChange(123, 0, channel); }
    // XG System On, then the user voice `program` on `channel`.
    void cleanUp(int program, int channel);

private:
    OutputPort& out_;
};

}  // namespace velto
