#pragma once

// How a musician reads a parameter's value. The voice address map and the
// effect catalogue name one kind for each parameter; valueText writes it.
// The kinds are the XG ways of showing a byte: most parameters that sit
// around 64 read as an offset from it, in their unit.

#include <string>

namespace velto {

enum class Display {
    Plain,         // the number as sent
    Offset,        // around 64: "-7", "0", "+7"
    Semitones,     // around 64: "+12 semitones"
    Cents,         // around 64: "-50 cents"
    Decibels,      // around 64: "+12 dB"
    Pan,           // around 64: "L63", "C", "R63"
    ElementPan,    // 0-14 around 7, nine pan steps each: "L63", "C", "R63"
    Note,          // a note by name, Yamaha's octaves: 60 is C3, 0 is C-2
    TenthsMs,      // tenths of a millisecond: "715.0 ms"
    DryWet,        // around 64: "D63>W", "D=W", "D<W63"
    EarlyReverb,   // early reflections against reverb, around 64: "E63>R", "E=R", "E<R63"
    PhaseDegrees,  // around 64, three degrees a step: "-180°" to "+180°"
    LfoWave,       // 0 saw, 1 triangle, 2 sample and hold
};

std::string valueText(Display display, int value);

}  // namespace velto
