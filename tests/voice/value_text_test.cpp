#include <gtest/gtest.h>

#include "voice/address_map.h"
#include "voice/value_text.h"

namespace velto {
namespace {

struct Case {
    Display display;
    int value;
    const char* text;
};

TEST(ValueText, ReadsEachKindAsAMusicianDoes) {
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
        {Display::Decibels, 52, "-12 dB"},
        {Display::Decibels, 76, "+12 dB"},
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
    };
    for (const Case& c : cases) EXPECT_EQ(valueText(c.display, c.value), c.text) << c.value;
}

TEST(ValueText, TheAddressMapNamesHowEachVoiceKnobReads) {
    EXPECT_EQ(valueText(knobRow(KnobId::ElementPan).unit, 7), "C");
    EXPECT_EQ(valueText(knobRow(KnobId::FegCentreNote).unit, 60), "C3");
    EXPECT_EQ(valueText(knobRow(KnobId::OscFine).unit, 114), "+50 cents");  // the detune
    EXPECT_EQ(valueText(knobRow(KnobId::FilterCutoff).unit, 63), "63");     // a plain level
}

}  // namespace
}  // namespace velto
