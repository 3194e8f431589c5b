#pragma once

// The keyboard picture under the strip. A press plays the note under the
// pointer: the note from the horizontal position in equal semitone bands,
// whatever key is drawn there, the velocity from the height, 0 at the top
// edge and 127 at the bottom. The release ends it.

#include "controls/controls.h"
#include "sequencer/note_output.h"
#include "sequencer/step_sequencer.h"
#include "sequencer/transport.h"
#include "voice/session.h"

namespace velto {

class Keyboard {
public:
    static constexpr int Left = 1160, Top = 4410, Width = 10365, Height = 1485;  // twips
    // The picture's own units: one semitone across, 127 steps of velocity down.
    static constexpr double TwipsPerSemitone = 169.4264, TwipsPerVelocity = 11.69291;
    static constexpr int LowestNote = 36;

    Keyboard(const Session& session, NoteOutput& notes, SharedNote& played, const Transport& transport,
             StepSequencer& sequencer);

    Panel picture{Left, Top, Width, Height, true};

    // A point in twips from the picture's top left corner, in the picture's units.
    static Point unitsAt(Point twips) { return {twips.x / TwipsPerSemitone, twips.y / TwipsPerVelocity}; }
    static int noteAt(double x);
    static int velocityAt(double y);
    // Any button, at a point in the picture's units.
    void mouseDown(Point at);
    void mouseUp();

private:
    const Session& session_;
    NoteOutput& notes_;
    SharedNote& played_;
    const Transport& transport_;
    StepSequencer& sequencer_;
};

}  // namespace velto
