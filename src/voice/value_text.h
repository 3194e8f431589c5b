#pragma once

// How a musician reads a parameter's value. The voice knob table and the
// effect catalogue name one kind for each parameter; valueText writes it.
// The kinds are the XG ways of showing a byte: most parameters that sit
// around 64 read as an offset from it, in their unit, and the effect times
// and frequencies read through the XG effect data tables. A value past the
// end of its table reads as the table's end, as the module takes it.

#include <string>

namespace velto {

enum class Display {
    Plain,         // the number as sent
    Offset,        // around 64: "-7", "0", "+7"
    Semitones,     // around 64: "+12 semitones"
    Cents,         // around 64: "-50 cents"
    EqGain,        // XG EQ gain around 64, -12 to +12 dB: "-12 dB", "0 dB", "+12 dB"
    Pan,           // around 64: "L63", "C", "R63"
    ElementPan,    // 0-14 around 7, nine pan steps each: "L63", "C", "R63"
    Note,          // a note by name, Yamaha's octaves: 60 is C3, 0 is C-2
    TenthsMs,      // tenths of a millisecond: "715.0 ms"
    DryWet,        // around 64: "D63>W", "D=W", "D<W63"
    EarlyReverb,   // early reflections against reverb, around 64: "E63>R", "E=R", "E<R63"
    PhaseDegrees,  // around 64, three degrees a step: "-180°" to "+180°"
    LfoWave,       // 0 saw, 1 triangle, 2 sample and hold
    ReverbTime,    // XG reverb time 0-69: "0.3 s" to "30.0 s"
    DelayTime,     // XG delay time 0-127: "0.1 ms" to "200.0 ms"
    ModDelay,      // XG modulation delay offset 0-127: "0.0 ms" to "50.0 ms"
    LfoFrequency,  // XG effect LFO frequency 0-127: "0.00 Hz" to "39.7 Hz"
    EqFrequency,   // XG EQ frequency 0-60: "20 Hz" to "20.0 kHz"
    HighPass,      // high-pass cutoff: 0 "Thru", then the EQ frequencies, "22 Hz" to "8.0 kHz" at 52
    LowPass,       // low-pass cutoff: the EQ frequencies, "1.0 kHz" at 34, to 60 "Thru"
};

std::string valueText(Display display, int value);

}  // namespace velto
