/*
 * Pins down the text that valueText gives for a stored number under each kind of display tried
 * here. A table of kind, number and expected text covers signs, units, plurals, centre points and
 * the ends of the effect tables. A second check takes the kind from the address map's knob rows
 * instead, which ties the formatter to the way the voice knobs are declared.
 */
#include <gtest/gtest.h>

#include "voice/address_map.h"
#include "voice/value_text.h"

namespace velto {
namespace {

// Sits in the unnamed namespace, so it cannot clash with a Case type in another test source.
struct Case {
    Display display;
    // The raw number, not the shown one. It can exceed a byte, as 7150 does for plain values and
    // tenths of a millisecond.
    int value;
    const char* text;
};

TEST(ValueText, ReadsEachKindAsAMusicianDoes) {
    // Most centred kinds show value - 64: 57 gives -7, and phase multiplies that by 3, so 4 gives
    // -180. Element pan has its centre at 7 and steps of 9, so 6 gives L9. Notes take value / 12 -
    // 2 as the octave: 60 gives C3. Reverb time climbs by 0.1 s up to position 47, then by 0.5 s
    // up to 57, and holds its last entry from 69 on. LFO frequencies drop to one decimal from 10
    // Hz, and filter frequencies change to kHz from 1000 Hz. EQ gain is held within 12 dB either
    // way.
    const Case cases[] = {
        {Display::Plain, 0, "0"},
        {Display::Plain, 7150, "7150"},
        {Display::Offset, 57, "-7"},
        {Display::Offset, 64, "0"},
        {Display::Offset, 71, "+7"},
        {Display::Semitones, 32, "-32 semitones"},
        {Display::Semitones, 65, "+1 semitone"},
        {Display::Semitones, 76, "+12 semitones"},
        {Display::Cents, 14, "-50 cents"},
        {Display::Cents, 63, "-1 cent"},
        {Display::Cents, 64, "0 cents"},
        {Display::EqGain, 52, "-12 dB"},
        {Display::EqGain, 76, "+12 dB"},
        {Display::Pan, 1, "L63"},
        {Display::Pan, 63, "L1"},
        {Display::Pan, 64, "C"},
        {Display::Pan, 127, "R63"},
        {Display::ElementPan, 0, "L63"},
        {Display::ElementPan, 6, "L9"},
        {Display::ElementPan, 7, "C"},
        {Display::ElementPan, 14, "R63"},
        {Display::Note, 0, "C-2"},
        {Display::Note, 59, "B2"},
        {Display::Note, 60, "C3"},
        {Display::Note, 61, "C#3"},
        {Display::Note, 127, "G8"},
        {Display::TenthsMs, 0, "0.0 ms"},
        {Display::TenthsMs, 1, "0.1 ms"},
        {Display::TenthsMs, 7150, "715.0 ms"},
        {Display::TenthsMs, 3549, "354.9 ms"},
        {Display::DryWet, 1, "D63>W"},
        {Display::DryWet, 64, "D=W"},
        {Display::DryWet, 127, "D<W63"},
        {Display::EarlyReverb, 1, "E63>R"},
        {Display::EarlyReverb, 64, "E=R"},
        {Display::EarlyReverb, 100, "E<R36"},
        {Display::PhaseDegrees, 4, "-180\u00B0"},
        {Display::PhaseDegrees, 64, "0\u00B0"},
        {Display::PhaseDegrees, 124, "+180\u00B0"},
        {Display::LfoWave, 0, "Saw"},
        {Display::LfoWave, 1, "Triangle"},
        {Display::LfoWave, 2, "S+H"},
        // around 64 a byte runs 1-127: 0 reads as 1 does
        {Display::Pan, 0, "L63"},
        {Display::DryWet, 0, "D63>W"},
        {Display::Offset, 0, "-63"},
        // the XG effect data tables, at their ends, where their steps change, and past the end
        {Display::ReverbTime, 0, "0.3 s"},
        {Display::ReverbTime, 10, "1.3 s"},
        {Display::ReverbTime, 47, "5.0 s"},
        {Display::ReverbTime, 48, "5.5 s"},
        {Display::ReverbTime, 57, "10.0 s"},
        {Display::ReverbTime, 58, "11.0 s"},
        {Display::ReverbTime, 68, "25.0 s"},
        {Display::ReverbTime, 69, "30.0 s"},
        {Display::ReverbTime, 127, "30.0 s"},
        {Display::DelayTime, 0, "0.1 ms"},
        {Display::DelayTime, 1, "1.7 ms"},
        {Display::DelayTime, 63, "99.3 ms"},
        {Display::DelayTime, 64, "100.8 ms"},
        {Display::DelayTime, 127, "200.0 ms"},
        {Display::ModDelay, 0, "0.0 ms"},
        {Display::ModDelay, 100, "10.0 ms"},
        {Display::ModDelay, 101, "11.1 ms"},
        {Display::ModDelay, 127, "50.0 ms"},
        {Display::LfoFrequency, 0, "0.00 Hz"},
        {Display::LfoFrequency, 1, "0.04 Hz"},
        {Display::LfoFrequency, 71, "3.28 Hz"},
        {Display::LfoFrequency, 100, "9.76 Hz"},
        {Display::LfoFrequency, 101, "10.1 Hz"},
        {Display::LfoFrequency, 127, "39.7 Hz"},
        {Display::EqFrequency, 0, "20 Hz"},
        {Display::EqFrequency, 4, "32 Hz"},
        {Display::EqFrequency, 34, "1.0 kHz"},
        {Display::EqFrequency, 40, "2.0 kHz"},
        {Display::EqFrequency, 58, "16.0 kHz"},
        {Display::EqFrequency, 60, "20.0 kHz"},
        {Display::EqFrequency, 127, "20.0 kHz"},
        {Display::HighPass, 0, "Thru"},
        {Display::HighPass, 1, "22 Hz"},
        {Display::HighPass, 30, "630 Hz"},
        {Display::HighPass, 52, "8.0 kHz"},
        {Display::LowPass, 34, "1.0 kHz"},
        {Display::LowPass, 59, "18.0 kHz"},
        {Display::LowPass, 60, "Thru"},
        {Display::EqGain, 52, "-12 dB"},
        {Display::EqGain, 64, "0 dB"},
        {Display::EqGain, 76, "+12 dB"},
        {Display::EqGain, 0, "-12 dB"},
        {Display::EqGain, 127, "+12 dB"},
    };
    // The number is added to a failure because one loop covers the whole table; the expected text
    // then tells apart rows that share a number.
    for (const Case& c : cases) EXPECT_EQ(valueText(c.display, c.value), c.text) << c.value;
}

TEST(ValueText, TheAddressMapNamesHowEachVoiceKnobReads) {
    // The kind matters: read as ordinary Pan, 7 would be 57 left of centre, but the element scale
    // has its centre there.
    EXPECT_EQ(valueText(knobRow(KnobId::ElementPan).unit, 7), "C");
    EXPECT_EQ(valueText(knobRow(KnobId::FegCentreNote).unit, 60), "C3");
    // 114 - 64 = 50, shown with its sign and unit.
    EXPECT_EQ(valueText(knobRow(KnobId::OscFine).unit, 114), "+50 cents");  // the detune
    EXPECT_EQ(valueText(knobRow(KnobId::FilterCutoff).unit, 63), "63");     // a plain level
}

}  // namespace
}  // namespace velto
