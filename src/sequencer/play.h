#pragma once

// Playing the voice: the transport and its timer, the step sequencer, the
// arpeggiator, the MIDI input routing and the keyboard picture, composed.
// The window owns one Play, runs its start-up steps in its own order, and
// calls it where other commands touch what plays.
//
// Timing. The tick runs on the window thread, as every handler does, but a
// window thread is late whenever it paints. So the timer may raise each
// tick a little ahead of its deadline, and the notes it makes go to a
// TimedSender that releases them at the exact deadline from its own thread.
// Everything else the window sends goes through the same output in order.
// Stops, mode switches, panic and every return to idle drop what still
// waits and end every note that may sound. Where the host gives no timed
// sender, notes leave at once and the timer must raise ticks on time.

#include <array>
#include <vector>

#include "controls/controls.h"
#include "midi/midi_link.h"
#include "midi/ports.h"
#include "sequencer/arpeggiator.h"
#include "sequencer/input_routing.h"
#include "sequencer/keyboard.h"
#include "sequencer/manual_timer.h"
#include "sequencer/note_output.h"
#include "sequencer/periodic_timer.h"
#include "sequencer/step_sequencer.h"
#include "sequencer/timed_sender.h"
#include "sequencer/transport.h"
#include "voice/session.h"

namespace velto {

// How far ahead of its deadline a tick runs where a timed sender releases
// its notes: more than the window thread is held up by a paint.
constexpr std::chrono::milliseconds TickLead{60};

// What Play takes from its host. A missing timer is one that ticks only by
// hand; a missing sender sends at once; a missing poster runs nothing later.
struct PlayServices {
    PeriodicTimer* stepTimer = nullptr;
    PeriodicTimer* inputWatch = nullptr;
    TimedSender* timedSender = nullptr;
    Poster post;
};

class Play {
public:
    // status: the window's status line, for an input device that goes away.
    Play(MidiLink& midi, Session& session, InputPort& in, Label& status, PlayServices services = {});
    Play(const Play&) = delete;
    Play& operator=(const Play&) = delete;

    // The menu titled "Sequencer" or "Arpeggiator", items 0 to 9.
    MenuItem menu{"Arpeggiator"};
    std::array<MenuItem, 10> menuItems{MenuItem{"Show"},
                                       MenuItem{"-"},
                                       MenuItem{"Clear Steps"},
                                       MenuItem{"Octaves Up"},
                                       MenuItem{"Octaves Down"},
                                       MenuItem{"Octaves UpDown"},
                                       MenuItem{"Pentatonic"},
                                       MenuItem{"Gates On"},
                                       MenuItem{"Gates Alternate"},
                                       MenuItem{"Gates Off"}};

    // Start-up steps, each where the window's start-up order puts it.
    void clearTables();           // the arpeggiator's notes, the sequencer's rows
    void selectStartDirection();  // "UP- DOWN", its click handler running
    void setStartLoopPoint() { sequencer.loopPoint = StepSequencer::StartLoopPoint; }
    void setTimerPeriod() { transport.setPeriodFromTempo(); }
    void titleMenu() { menu.setCaption("Sequencer"); }
    void watchInput() { input.watchDevice(); }

    // The shared preparation of file commands, effect presets and Exit.
    void toIdle() { transport.toIdle(); }
    // Panic sends All Notes Off on every channel itself: drop what waits first.
    void panic() { notes.forgetAll(); }
    // A voice is selected: idle buttons read START; the list plays from its start.
    void voiceSelecting();
    void voiceSelected() { arpeggiator.restoreSavedCount(); }
    // A voice is stored: a run stops.
    void storing() { transport.stopForStore(); }
    // The part changed: its arpeggiator count and its sequencer row come back.
    void partSelected();
    // The input port's Message event.
    void onInputMessage() { input.onMessage(); }
    // The knobs for the knob style.
    std::vector<KnobControl*> knobs() { return {&transport.tempo}; }

private:
    // Declared before the parts, which are built on them.
    ManualTimer handStepTimer_, handInputWatch_;
    ImmediateSender immediate_;
    PeriodicTimer& stepTimer_;
    SharedNote played_;

public:
    NoteOutput notes;
    StepSequencer sequencer;
    Arpeggiator arpeggiator;
    Transport transport;
    Keyboard keyboard;
    InputRouting input;

private:
    void wireMenu();
    void wireArpeggiator();
    void showPanel(bool shown);

    Session& session_;
};

}  // namespace velto
