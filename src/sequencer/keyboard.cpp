#include "sequencer/keyboard.h"

#include <algorithm>

namespace velto {

Keyboard::Keyboard(const Session& session, NoteOutput& notes, SharedNote& played, const Transport& transport,
                   StepSequencer& sequencer)
    : session_(session), notes_(notes), played_(played), transport_(transport), sequencer_(sequencer) {}

int Keyboard::noteAt(double x) { return roundHalfEven(x) + LowestNote; }

int Keyboard::velocityAt(double y) { return std::clamp(roundHalfEven(y), 0, 127); }

void Keyboard::mouseDown(Point at) {
    if (transport_.arpRun.caption() == Transport::Stop) return;
    played_.note = noteAt(at.x);
    played_.velocity = velocityAt(at.y);
    sequencer_.keyboardTranspose = played_.note % 12;
    if (transport_.running()) {
        notes_.allNotesOff(session_.currentPart);
        return;
    }
    notes_.send(0x90 + session_.currentPart, played_.note, played_.velocity);
}

void Keyboard::mouseUp() { notes_.send(0x80 + session_.currentPart, played_.note, played_.velocity); }

}  // namespace velto
