#pragma once

// Every message from the chosen MIDI input is echoed to the sound module:
// notes move to the current part's channel, everything else keeps its own
// status byte and its own length. While the timer runs, note-ons also feed
// the arpeggiator and the sequencer's input transpose. SysEx from the input
// is not echoed: it would reach the module's voice memory unasked.
//
// The input is read in batches of a bounded size; the rest waits for the
// next turn of the event loop, so a flood cannot freeze the window. A
// device that goes away while keys are held has its notes ended.

#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <string>

#include "controls/controls.h"
#include "midi/midi_link.h"
#include "midi/ports.h"
#include "sequencer/arpeggiator.h"
#include "sequencer/note_output.h"
#include "sequencer/periodic_timer.h"
#include "sequencer/step_sequencer.h"
#include "voice/session.h"

namespace velto {

class InputRouting {
public:
    static constexpr int BatchSize = 64;      // messages read in one turn of the event loop
    static constexpr int WatchPeriod = 1000;  // ms between looks at the input device

    InputRouting(InputPort& in, MidiLink& midi, const Session& session, NoteOutput& notes, const PeriodicTimer& timer,
                 Arpeggiator& arpeggiator, StepSequencer& sequencer, Poster post, PeriodicTimer& watch, Label& status);
    InputRouting(const InputRouting&) = delete;
    InputRouting& operator=(const InputRouting&) = delete;

    // The input port's Message event.
    void onMessage();
    // One message as the port reports it.
    void route(ShortMessage message);
    // Offered each control change (channel, controller, value) first: one it
    // takes is not echoed (a controller that turns a knob of the panel).
    std::function<bool(int, int, int)> takeControlChange;
    // Start-up: look every second whether the open input device is still there.
    void watchDevice();

private:
    void readBatch();
    void lookAtDevice();
    void endHeldNotes();

    InputPort& in_;
    MidiLink& midi_;
    const Session& session_;
    NoteOutput& notes_;
    const PeriodicTimer& timer_;
    Arpeggiator& arpeggiator_;
    StepSequencer& sequencer_;
    Poster post_;
    PeriodicTimer& watch_;
    Label& status_;

    int runningStatus_ = 0;  // the last channel status, for messages sent without one
    bool batchPosted_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // posted batches check it
    std::array<std::bitset<128>, PartCount> held_;           // notes the input holds, by channel sent on
    std::string watchedName_;                                // the open input device, by name
};

}  // namespace velto
