/*
 * Plays and edits the row of steps that belongs to the session's current part. The controls lead
 * in: their handlers store notes, gates and the loop point in that row, and tick reads the notes
 * and gates back from it. The row is looked up at each use, so after a change of part showPartRow
 * has to bring the controls into line. The tick expects on and off halves in turn: the on half
 * sounds a note and remembers it, the off half ends it and moves the position on.
 */
#include "sequencer/step_sequencer.h"

#include <optional>

namespace velto {

namespace {

using Notes = std::array<int, StepSequencer::Steps>;

struct NotePattern {
    int item;
    Notes notes;
};

constexpr NotePattern NotePatterns[] = {
    {2, {48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48}},  // Clear Steps
    {3, {36, 48, 60, 72, 36, 48, 60, 72, 36, 48, 60, 72, 36, 48, 60, 72}},  // Octaves Up
    {4, {72, 60, 48, 36, 72, 60, 48, 36, 72, 60, 48, 36, 72, 60, 48, 36}},  // Octaves Down
    {5, {36, 48, 60, 72, 84, 96, 84, 72, 60, 48, 36, 24, 36, 48, 60, 72}},  // Octaves UpDown
    {6, {36, 39, 41, 43, 46, 48, 51, 53, 55, 58, 60, 63, 65, 67, 70, 72}},  // Pentatonic
};

// Gates On, Gates Alternate, Gates Off: the option of step i (1 on, 0 off).
std::optional<int> gatePattern(int item, int step) {
    // Items 2 to 6 have no gate pattern, and the empty result makes applyPattern leave the gates
    // alone. Item 8 opens the even indices, which the panel numbers 1, 3, 5 and so on.
    switch (item) {
        case 7: return 1;
        case 8: return step % 2 == 0 ? 1 : 0;
        case 9: return 0;
        default: return std::nullopt;
    }
}

struct RightClickMove {
    int modifiers;
    int change;  // refused past 96 going up, below 36 going down
};

constexpr RightClickMove RightClickMoves[] = {
    {StepSequencer::Shift, +12},
    {StepSequencer::Ctrl, -12},
    {StepSequencer::Alt, +1},
};

// The limits apply to the note after the move. Shift takes 84 to 96 but is refused at 85, which
// would give 97; Ctrl takes 48 to 36 but is refused at 47, which would give 35.
constexpr int RefusedAbove = 96, RefusedBelow = 36;

std::vector<OptionGroup> gateGroups() {
    std::vector<OptionGroup> groups;
    for (int step = 0; step < StepSequencer::Steps; ++step)
        groups.emplace_back(std::vector<std::string>{"GATE OFF", "GATE ON"}, 1);
    return groups;
}

std::array<ScrollBar, StepSequencer::Steps> stepSliders() {
    std::array<ScrollBar, StepSequencer::Steps> sliders;
    sliders.fill(ScrollBar{StepSequencer::LowestNote, StepSequencer::HighestNote, StepSequencer::StartNote});
    return sliders;
}

}  // namespace

// Observers hear of real changes only, so setting the same step again causes no repaint.
void StepLight::set(int step) {
    if (step == step_) return;
    step_ = step;
    notify();
}

StepSequencer::StepSequencer(const Session& session, NoteOutput& notes, const PeriodicTimer& timer)
    : steps(stepSliders()),
      gates(gateGroups()),
      loopPoints(std::vector<std::string>(Steps), StartLoopPoint),
      session_(session),
      notes_(notes),
      timer_(timer) {
    // The handlers keep the step's index and not a row, so one set of controls edits whichever
    // part is current when they run.
    for (int step = 0; step < Steps; ++step) {
        steps[step].onChange = [this, step] { stepChanged(step); };
        gates[step].onClick = [this, step](int option) { currentRow().gates[step] = option; };
    }
    loopPoints.onClick = [this](int step) {
        loopPoint = step;
        currentRow().loopPoint = step;
    };
    reset.onClick = [this] {
        position = 0;
        notes_.allNotesOff(channel());
    };
    keyTrans.onClick = [this] { keyTransClick(); };
    fillRows();
}

void StepSequencer::fillRows() {
    for (Row& row : rows) {
        row.notes.fill(StartNote);
        row.gates.fill(1);
        row.loopPoint = StartLoopPoint;
    }
}

bool StepSequencer::transposeOn() const { return keyTrans.caption() == "TRANS ON"; }

// The off half ends the note its on half started, whatever the transposition
// or the step's slider became in between, so no note is left sounding.
void StepSequencer::tick(bool onHalf) {
    const int transpose = transposeOn() ? inputTranspose : keyboardTranspose;
    const Row& row = currentRow();
    if (onHalf) {
        // Status 0x90 plus the channel is a MIDI note on; for channel 2 it is 0x92. The transposed
        // note is kept as sent, because the off half must name the same one.
        started_ = Started{0x90 + channel(), row.notes[position] + transpose};
        light.set(position);
        // A closed gate still sends its message, with velocity 0, which MIDI takes as a note off.
        // The step keeps its time but stays silent.
        notes_.sendOnTick(started_->status, started_->note, row.gates[position] == 1 ? 127 : 0);
        return;
    }
    // When no on half came before, there is no remembered note, and the current step's note is
    // ended instead.
    const Started ending = started_.value_or(Started{0x90 + channel(), row.notes[position] + transpose});
    started_.reset();
    light.set(-1);
    notes_.sendOnTick(ending.status, ending.note, 0);
    // The loop point is itself played: with loop point 7, position 7 becomes 8, which is past it,
    // and returns to 0, giving eight steps. A loop point moved below the position also wraps here,
    // at the next off half.
    if (++position > loopPoint) position = 0;
}

void StepSequencer::stepChanged(int step) {
    notes_.allNotesOff(channel());
    currentRow().notes[step] = steps[step].value();
}

void StepSequencer::stepMouseDown(int step, int button, int modifiers) {
    if (button != 2) return;
    for (const RightClickMove& move : RightClickMoves) {
        // The modifiers must match exactly. Shift with Ctrl gives 3, which equals no entry, so
        // nothing moves.
        if (move.modifiers != modifiers) continue;
        const int to = steps.at(step).value() + move.change;
        if (move.change > 0 ? to > RefusedAbove : to < RefusedBelow) return;
        steps[step].setValue(to);
        return;
    }
}

// Nothing here writes the row: sliders and gates are set, and storing is left to the handlers the
// constructor gave them.
void StepSequencer::applyPattern(int item) {
    for (const NotePattern& pattern : NotePatterns)
        if (pattern.item == item)
            for (int step = 0; step < Steps; ++step) steps[step].setValue(pattern.notes[step]);
    for (int step = 0; step < Steps; ++step)
        if (const auto gate = gatePattern(item, step)) gates[step].select(*gate);
}

void StepSequencer::showPartRow() {
    // A copy, since the handlers of the controls set below write to this same row while it is
    // being read.
    const Row row = currentRow();
    for (int step = 0; step < Steps; ++step) steps[step].setValue(row.notes[step]);
    for (int step = 0; step < Steps; ++step) gates[step].select(row.gates[step] == 1 ? 1 : 0);
    loopPoints.select(row.loopPoint);
}

void StepSequencer::keyTransClick() {
    if (!timer_.enabled()) return;
    keyTrans.setCaption(transposeOn() ? "TRANS OFF" : "TRANS ON");
    notes_.allNotesOff(channel());
}

}  // namespace velto
