#pragma once

// The arpeggiator: notes played into the MIDI input while the timer runs
// are kept sorted, per part; each tick plays one half of a step of the
// current part's list, going down, up, or up and down over one to three
// octaves, the first note of each run accented.

#include <array>

#include "controls/controls.h"
#include "sequencer/note_output.h"
#include "sequencer/periodic_timer.h"
#include "sequencer/step_sequencer.h"
#include "voice/session.h"

namespace velto {

class Arpeggiator {
public:
    static constexpr int Slots = 101;  // slot 0 holds 0, slots 1-n the notes
    static constexpr int SavedCountSlot = 64;
    static constexpr int MaxNotes = SavedCountSlot - 1;
    enum Direction { Down = 0, UpDown = 1, Up = 2 };

    Arpeggiator(const Session& session, NoteOutput& notes, SharedNote& played, const PeriodicTimer& timer,
                StepSequencer& sequencer);
    Arpeggiator(const Arpeggiator&) = delete;
    Arpeggiator& operator=(const Arpeggiator&) = delete;

    Button clear{"CLEAR"};  // handled by the composition: it also starts or stops the run
    Button copy{"     COPY TO       SEQUENCER"};
    OptionGroup direction{{"DOWN", "UP- DOWN", "UP"}, UpDown};
    OptionGroup octaves{{"1", "2", "3"}, 0};  // OctShift(1)-(3)

    std::array<std::array<int, Slots>, PartCount + 1> notes{};  // by part number 1-16
    int count = 0;                                              // notes of the current part's list
    int position = 1;                                           // 1 to count; 0 stands before the first
    int octaveRange = 1;                                        // 1-3
    int octaveIndex = 0;                                        // the octave being played, 0 to octaveRange - 1
    int octaveOffset = 0;                                       // semitones added: 0, 12 or 24
    int upDownFlag = 1;                                         // 1 while "UP- DOWN" rises

    // Start-up: every slot of every part 0.
    void clearTable();
    // A note-on from the input, kept while the timer runs.
    void storeNote(int note);
    // One tick in the selected direction; the transport decides the half.
    void tick(bool onHalf);
    // The run starts: from the octave index 1, before the first note.
    void start();
    // CLEAR, after the run was started or stopped.
    void clearList();
    void copyToSequencer();
    void saveCount() { row()[SavedCountSlot] = count; }
    void restoreSavedCount() { count = row()[SavedCountSlot]; }

private:
    std::array<int, Slots>& row() { return notes[session_.currentPart + 1]; }
    void stepUp(bool onHalf);
    void stepDown(bool onHalf);
    void setOffset();
    void play(int velocity);
    void directionClick(int option);

    const Session& session_;
    NoteOutput& notes_;
    SharedNote& played_;
    const PeriodicTimer& timer_;
    StepSequencer& sequencer_;
};

}  // namespace velto
