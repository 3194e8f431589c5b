#pragma once

// The editor's senders over the output port: every message goes out through
// SendShortMessage or SendSysEx, which make it safe for the wire first.

#include "midi/bytes.h"
#include "midi/ports.h"

namespace velto {

class MidiLink {
public:
    explicit MidiLink(OutputPort& out) : out_(out) {}

    OutputPort& output() { return out_; }

    // Status and as many data bytes as the status calls for (a program change is two bytes).
    void SendShortMessage(int status, int data1, int data2 = 0);
    void SendSysEx(const Bytes& message);

    void SendControlChange(int controller, int value, int channel);
    // Bank select MSB 63 (the user voices), LSB 0, then the program change.
    void SendProgramChange(int program, int channel);
    void AllNotesOff(int channel) { SendControlChange(123, 0, channel); }
    // XG System On, then the user voice `program` on `channel`.
    void CleanUp(int program, int channel);

private:
    OutputPort& out_;
};

}  // namespace velto
