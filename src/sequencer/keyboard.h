#pragma once

// The keyboard picture under the strip: 61 keys, C to C, drawn from the one
// table of key shapes that also finds the key under the pointer, so a press
// plays the key it lands on, a black key over the white keys beside it. The
// velocity comes from the height, 0 at the top edge and 127 at the bottom.
// The release ends the note.

#include <array>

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
    static constexpr int LowestNote = 36, Keys = 61;
    // The key image, cut off at the picture's bottom edge, and its keys: 36
    // white keys across, black keys 0.6 of a white key wide and 0.62 of the
    // image high, centred on the joint of the white keys they sit between.
    static constexpr double ImageWidth = 10335, ImageHeight = 1530, WhiteWidth = ImageWidth / 36;
    static constexpr double BlackWidth = WhiteWidth * 0.6, BlackHeight = ImageHeight * 0.62;

    struct Key {
        int note;
        bool black;
        double left, width, height;  // twips from the image's left edge; every key starts at the top
    };
    static const std::array<Key, Keys>& keys();

    Keyboard(const Session& session, NoteOutput& notes, SharedNote& played, const Transport& transport,
             StepSequencer& sequencer);

    Panel picture{Left, Top, Width, Height, true};

    // A point in twips from the picture's top left corner, in the picture's units.
    static Point unitsAt(Point twips) { return {twips.x / TwipsPerSemitone, twips.y / TwipsPerVelocity}; }
    // The key drawn at a point in the picture's units: a black key where one
    // is drawn, else the white key under it; the nearest end key beyond the image.
    static int noteAt(Point at);
    // Where a press on the key from assistive technology lands, in the
    // picture's units: at one height for every key, just above the bottom of
    // the black keys, so every key sounds at the same velocity.
    static constexpr double PressHeight = BlackHeight - 30;
    static Point pressPoint(int note);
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
