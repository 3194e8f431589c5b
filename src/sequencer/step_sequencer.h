#pragma once

// The 16-step sequencer of the current part: a note and a gate per step and
// a loop point, per part; its tick plays one half of a step, the note on
// one tick and its end on the next. The panel's controls, the step
// patterns and the right-click moves of a step live here too.

#include <array>
#include <optional>
#include <vector>

#include "controls/controls.h"
#include "sequencer/note_output.h"
#include "sequencer/periodic_timer.h"
#include "voice/session.h"

namespace velto {

// The step whose note sounds, shown red on its loop-point button; -1 for none.
class StepLight : public Observed {
public:
    int step() const { return step_; }
    void set(int step);

private:
    int step_ = -1;
};

class StepSequencer {
public:
    static constexpr int Steps = 16;
    static constexpr int LowestNote = 24, HighestNote = 96;  // the sliders' ends, bottom to top
    static constexpr int StartNote = 48, StartLoopPoint = 7;
    // Modifier keys held during a mouse press, as bits.
    static constexpr int Shift = 1, Ctrl = 2, Alt = 4;
    // The panel of the sequencer and the arpeggiator; the window places it below the front panel.
    static constexpr int PanelWidth = 10290, PanelHeight = 3600;

    struct Row {
        std::array<int, Steps> notes;
        std::array<int, Steps> gates;  // 1 on, 0 off
        int loopPoint;
    };

    StepSequencer(const Session& session, NoteOutput& notes, const PeriodicTimer& timer);
    StepSequencer(const StepSequencer&) = delete;
    StepSequencer& operator=(const StepSequencer&) = delete;

    // SEQ(0)-(15): the step's note is the slider's position.
    std::array<ScrollBar, Steps> steps;
    // Gate1(i) and Gate2(i): option 0 "GATE OFF", option 1 "GATE ON", one group a step.
    std::vector<OptionGroup> gates;
    // Gate3(0)-(15): the loop point.
    OptionGroup loopPoints;
    StepLight light;
    Button reset{"RESET"};
    Button keyTrans{"TRANS OFF"};
    Button hide{"X"};
    ScrollBar resolution{0, 3, 0};  // only kept; it does not change the step length
    Panel panel{0, 0, PanelWidth, PanelHeight, false};

    std::array<Row, PartCount + 1> rows{};  // by part number 1-16
    int position = 0;                       // the step being played
    int loopPoint = StartLoopPoint;         // of the current part
    int inputTranspose = 0;                 // 0-11, from the MIDI input
    int keyboardTranspose = 0;              // 0-11, from the keyboard picture

    // Start-up: every part's 16 steps of 48, gates on, loop point 7.
    void fillRows();
    void tick(bool onHalf);
    // A press on SEQ(step): the right button moves it by an octave or a semitone.
    void stepMouseDown(int step, int button, int modifiers);
    // The step patterns of the menu, by item: 2 "Clear Steps" to 9 "Gates Off".
    void applyPattern(int item);
    // The sliders, gates and loop point of the current part's row.
    void showPartRow();
    // Transpose by the MIDI input ("TRANS ON") or by the keyboard picture.
    bool transposeOn() const;
    void transOff() { keyTrans.setCaption("TRANS OFF"); }
    void clearTransposes() { inputTranspose = keyboardTranspose = 0; }

private:
    Row& currentRow() { return rows[session_.currentPart + 1]; }
    int channel() const { return session_.currentPart; }
    void stepChanged(int step);
    void keyTransClick();

    const Session& session_;
    NoteOutput& notes_;
    const PeriodicTimer& timer_;
    struct Started {
        int status, note;
    };
    std::optional<Started> started_;  // by the last on half, until its off half
};

}  // namespace velto
