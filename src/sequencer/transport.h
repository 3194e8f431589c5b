#pragma once

// One periodic timer drives the selected one of the two note generators.
// The captions of the three transport buttons are the run state the tick
// reads; the mode switch, the stops and every return to idle end whatever
// may still sound.

#include <array>

#include "controls/controls.h"
#include "sequencer/arpeggiator.h"
#include "sequencer/note_output.h"
#include "sequencer/periodic_timer.h"
#include "sequencer/step_sequencer.h"
#include "voice/session.h"

namespace velto {

class Transport {
public:
    enum Mode { SequencerMode = 0, ArpeggiatorMode = 1 };
    static constexpr const char* Start = "START";
    static constexpr const char* Stop = "STOP";

    // modeMenu is titled after the mode; patternItems are enabled only in sequencer mode.
    Transport(PeriodicTimer& timer, const Session& session, NoteOutput& notes, StepSequencer& sequencer,
              Arpeggiator& arpeggiator, MenuItem& modeMenu, std::vector<MenuItem*> patternItems);
    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;

    OptionGroup seqSelect{{"Sequencer", "Arpeggiator"}, SequencerMode};
    Button startStop{Start};  // on the sequencer panel
    Button arpRun{Start};     // in the arpeggiator's frame
    Button runSeq{Start};     // on the strip: whichever mode is selected
    // Counter-clockwise 200 ms, clockwise 20 ms; the tick reads it.
    KnobControl tempo{200, 20, 50};
    bool tickPhase = false;  // true on the half of a step that starts its note

    void tick();
    // Start-up: the timer's period from the tempo knob.
    void setPeriodFromTempo() { timer_.setPeriod(tempo.value()); }
    // The arpeggiator's start and stop, also run by CLEAR.
    void startArp();
    // Back to idle, for the commands that silence and reset first.
    void toIdle();
    // A voice is selected: while idle, the selected mode's button and ARP/SEQ read START.
    void recaptionIdle();
    // A voice is stored: a run stops, the arpeggiator from its first note.
    void stopForStore();

    bool running() const { return timer_.enabled(); }

private:
    bool inMode(Mode mode) const { return seqSelect.selected() == mode; }
    void startStopClick();
    void runSeqClick();
    void modeClick(int mode);
    void startSequencer();
    void allStart();

    PeriodicTimer& timer_;
    const Session& session_;
    NoteOutput& notes_;
    StepSequencer& sequencer_;
    Arpeggiator& arpeggiator_;
    MenuItem& modeMenu_;
    std::vector<MenuItem*> patternItems_;
};

}  // namespace velto
