/*
 * Turns pointer positions on the keyboard picture into notes and velocities. layKeys builds the
 * key table at compile time, and noteAt and pressPoint both work from it, so drawing and hit
 * testing agree. mouseDown stores the note in the SharedNote, and mouseUp releases the note found
 * there, not the one under the pointer. While the transport runs, a press sets the sequencer's
 * transposition instead of sounding.
 */
#include "sequencer/keyboard.h"

#include <algorithm>

namespace velto {

Keyboard::Keyboard(const Session& session, NoteOutput& notes, SharedNote& played, const Transport& transport,
                   StepSequencer& sequencer)
    : session_(session), notes_(notes), played_(played), transport_(transport), sequencer_(sequencer) {}

namespace {

// Semitones of the white keys from C, and whether a black key follows each.
constexpr int WhiteSemitones[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr bool BlackAfter[7] = {true, true, false, true, true, true, false};

// White key 9 is 9 / 7 = 1 octave up and 9 % 7 = 2, an E: 36 + 12 + 4 = 52.
constexpr int whiteNote(int white) { return Keyboard::LowestNote + 12 * (white / 7) + WhiteSemitones[white % 7]; }

constexpr std::array<Keyboard::Key, Keyboard::Keys> layKeys() {
    std::array<Keyboard::Key, Keyboard::Keys> keys{};
    int n = 0;
    for (int white = 0; n < Keyboard::Keys; ++white) {
        const int note = whiteNote(white);
        keys[n++] = {note, false, white * Keyboard::WhiteWidth, Keyboard::WhiteWidth, Keyboard::ImageHeight};
        // The last C would also ask for a black key; the bound on n keeps that write out of the
        // array.
        if (n < Keyboard::Keys && BlackAfter[white % 7]) {
            const double joint = (white + 1) * Keyboard::WhiteWidth;
            keys[n++] = {note + 1, true, joint - Keyboard::BlackWidth / 2, Keyboard::BlackWidth, Keyboard::BlackHeight};
        }
    }
    return keys;
}

constexpr std::array<Keyboard::Key, Keyboard::Keys> KeyTable = layKeys();
static_assert(KeyTable.back().note == Keyboard::LowestNote + Keyboard::Keys - 1, "61 keys, C to C");

}  // namespace

const std::array<Keyboard::Key, Keyboard::Keys>& Keyboard::keys() { return KeyTable; }

int Keyboard::noteAt(Point at) {
    const double x = at.x * TwipsPerSemitone, y = at.y * TwipsPerVelocity;
    for (const Key& key : KeyTable)
        if (key.black && y < key.height && x >= key.left && x < key.left + key.width) return key.note;
    // The picture is 30 twips wider than the image, so a point at its right edge gives 36 and is
    // held at 35, the top C.
    return whiteNote(std::clamp(int(x / WhiteWidth), 0, 35));
}

Point Keyboard::pressPoint(int note) {
    // The table runs in semitones without gaps, so the offset from LowestNote is the index; at()
    // throws for a note outside 36 to 96.
    const Key& key = KeyTable.at(note - LowestNote);
    // At that height a white key shows only between its black neighbours.
    double from = key.left, to = key.left + key.width;
    if (!key.black)
        for (const Key& black : KeyTable) {
            // Skips black keys that do not overlap this one. For D, 287 to 574 twips wide, C sharp
            // raises from to 373 and D sharp lowers to to 488.
            if (!black.black || black.left >= to || black.left + black.width <= from) continue;
            if (black.left <= from) from = black.left + black.width;
            else to = black.left;
        }
    return {(from + to) / 2 / TwipsPerSemitone, PressHeight / TwipsPerVelocity};
}

int Keyboard::velocityAt(double y) { return std::clamp(roundHalfEven(y), 0, 127); }

void Keyboard::mouseDown(Point at) {
    // Leaves before played_ is written, as the arpeggiator keeps its own note there.
    if (transport_.arpRun.caption() == Transport::Stop) return;
    played_.note = noteAt(at);
    played_.velocity = velocityAt(at.y);
    // Transposition is the distance above C: note 61 gives 1.
    sequencer_.keyboardTranspose = played_.note % 12;
    if (transport_.running()) {
        notes_.allNotesOff(session_.currentPart);
        return;
    }
    notes_.send(0x90 + session_.currentPart, played_.note, played_.velocity);
}

void Keyboard::mouseUp() { notes_.send(0x80 + session_.currentPart, played_.note, played_.velocity); }

}  // namespace velto
