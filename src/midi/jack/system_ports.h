#pragma once

// The editor's MIDI ports on this machine: through RtMidi on the ALSA
// sequencer where it can be opened, else the editor's own JACK ports, which
// place every message at its frame.

#include <memory>

#include "midi/jack/jack_midi.h"
#include "midi/rtmidi/rtmidi_ports.h"

namespace velto {

class SystemMidiPorts {
public:
    explicit SystemMidiPorts(Poster postToWindowThread);

    OutputPort& output() { return jack_ ? static_cast<OutputPort&>(jack_->output) : *rtOut_; }
    InputPort& input() { return jack_ ? static_cast<InputPort&>(jack_->input) : *rtIn_; }

private:
    std::unique_ptr<JackMidi> jack_;
    std::unique_ptr<RtMidiOutputPort> rtOut_;
    std::unique_ptr<RtMidiInputPort> rtIn_;
};

}  // namespace velto
