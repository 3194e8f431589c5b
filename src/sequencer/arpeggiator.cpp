/*
 * Keeps a rising list of notes for each part and plays it one half step per tick. storeNote fills
 * the current part's row, and tick hands over to stepUp or stepDown, which share position,
 * octaveIndex and upDownFlag. The on half strikes a note; the off half sends the same slot with
 * velocity 0 and then moves on. The row is picked by the current part, while count belongs to
 * whichever row is current, so it must be saved and restored around a part change.
 */
#include "sequencer/arpeggiator.h"

#include <algorithm>

namespace velto {

namespace {
constexpr int Accent = 127, Plain = 100;
// A copied note is moved by octaves into the range the step sliders reach well.
constexpr int CopyLowest = 36, CopyHighest = 96;
}  // namespace

Arpeggiator::Arpeggiator(const Session& session, NoteOutput& notes, SharedNote& played, const PeriodicTimer& timer,
                         StepSequencer& sequencer)
    : session_(session), notes_(notes), played_(played), timer_(timer), sequencer_(sequencer) {
    direction.onClick = [this](int option) { directionClick(option); };
    octaves.onClick = [this](int option) { octaveRange = option + 1; };
    copy.onClick = [this] { copyToSequencer(); };
}

void Arpeggiator::clearTable() {
    for (auto& part : notes) part.fill(0);
    count = 0;
}

void Arpeggiator::storeNote(int note) {
    if (!timer_.enabled()) return;
    if (count >= MaxNotes) return;  // a full list keeps its notes and its saved count
    auto& slot = row();
    const int c = ++count;
    // Slot 0 holds 0, so the first note of an empty list passes this test too, unless it is note
    // 0, which is dropped below.
    if (note > slot[c - 1]) {
        slot[c] = note;
        return;
    }
    if (note == slot[1] || note == slot[c - 1]) {
        // count was raised on entry, so a duplicate has to take it back.
        count = c - 1;
        return;
    }
    int k = 1;
    if (note > slot[1]) {
        while (slot[k] <= note) ++k;
        if (slot[k - 1] == note) {
            count = c - 1;
            return;
        }
    }
    // Moves from the top down so that no note is overwritten: with 60 64 67, a 62 gets k = 2, 67
    // goes to slot 4, 64 to slot 3.
    for (int from = c - 1; from >= k; --from) slot[from + 1] = slot[from];
    slot[k] = note;
    position = 1;
}

void Arpeggiator::tick(bool onHalf) {
    switch (direction.selected()) {
        case Down: stepDown(onHalf); break;
        case UpDown: upDownFlag == 1 ? stepUp(onHalf) : stepDown(onHalf); break;
        case Up: stepUp(onHalf); break;
    }
}

void Arpeggiator::setOffset() {
    // Called on the on half only, so the off half releases the note at the offset it was struck
    // with.
    if (octaveIndex >= 0 && octaveIndex <= 2) octaveOffset = 12 * octaveIndex;
}

void Arpeggiator::play(int velocity) {
    played_.velocity = velocity;
    // The sum may pass 127, as 120 + 24 = 144; NoteOutput folds it to 120 for strike and release
    // alike.
    played_.note = row()[position] + octaveOffset;
    notes_.sendOnTick(0x90 + session_.currentPart, played_.note, played_.velocity);
}

void Arpeggiator::stepUp(bool onHalf) {
    if (onHalf) {
        setOffset();
        play(position == 1 ? Accent : Plain);
    } else {
        play(0);
        ++position;
    }
    if (position <= count) return;
    if (octaveIndex < octaveRange - 1) {
        ++octaveIndex;
        position = 1;
    } else if (direction.selected() == UpDown) {
        upDownFlag = 0;
        // The top note is played again as the first of the fall, just as stepDown repeats the
        // lowest: 60 64 64 60 60 64 at one octave.
        position = count;
    } else if (direction.selected() == Up) {
        octaveIndex = 0;
        position = 1;
    }
}

void Arpeggiator::stepDown(bool onHalf) {
    if (onHalf) {
        setOffset();
        play(position == count ? Accent : Plain);
    } else {
        play(0);
        --position;
    }
    if (position > 0) return;
    if (octaveIndex == 0 && direction.selected() == UpDown) {
        upDownFlag = 1;
        position = 1;
        return;
    }
    // Down wraps from the lowest octave to the highest: with a range of 3 the index runs 2, 1, 0,
    // 2.
    octaveIndex = octaveIndex == 0 ? octaveRange - 1 : octaveIndex - 1;
    position = count;
}

void Arpeggiator::start() {
    // The next off half turns position 0 into 1 when rising; when falling, it lowers the index to
    // 0 and goes to the top note.
    octaveIndex = 1;
    position = 0;
    if (direction.selected() == UpDown) upDownFlag = 1;
}

void Arpeggiator::clearList() {
    auto& slot = row();
    std::fill(slot.begin(), slot.begin() + count + 1, 0);
    count = 0;
}

void Arpeggiator::copyToSequencer() {
    if (count == 0) return;
    // At most 16 notes are copied: 20 notes give last = 15, 5 notes give 4.
    const int last = count > 15 ? 15 : count - 1;
    sequencer_.loopPoints.select(last);
    for (int i = 1; i <= last + 1; ++i) {
        int note = row()[i];
        while (note < CopyLowest) note += 12;
        while (note > CopyHighest) note -= 12;
        sequencer_.steps[i - 1].setValue(note);
        sequencer_.gates[i - 1].select(1);
    }
}

void Arpeggiator::directionClick(int option) {
    switch (option) {
        case Down: position = count; break;
        case UpDown:
            position = 1;
            upDownFlag = 1;
            break;
        case Up: position = 1; break;
    }
    // The position has jumped, so the next off half could miss the note now sounding.
    notes_.allNotesOff(session_.currentPart);
}

}  // namespace velto
