#include "midi/jack/system_ports.h"

#include <unistd.h>

namespace velto {

namespace {

// The ALSA sequencer's device: opening it is what every ALSA client does first.
bool alsaSequencerThere() { return access("/dev/snd/seq", R_OK | W_OK) == 0; }

}  // namespace

SystemMidiPorts::SystemMidiPorts(Poster postToWindowThread) {
    if (alsaSequencerThere()) {
        rtOut_ = std::make_unique<RtMidiOutputPort>(postToWindowThread, MidiSystems{RtMidi::LINUX_ALSA});
        rtIn_ = std::make_unique<RtMidiInputPort>(postToWindowThread, MidiSystems{RtMidi::LINUX_ALSA});
    } else {
        jack_ = std::make_unique<JackMidi>(std::move(postToWindowThread));
    }
}

}  // namespace velto
