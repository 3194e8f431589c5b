#pragma once

// The voice knobs of the front panel by name: one row per knob, with the
// voice byte it edits, its ends, the value a right click sets, the envelope
// it redraws, its printed section and caption, the name a screen reader
// speaks, and how its value reads. Everything that means a knob says which by
// KnobId and reads the rest from its row.

#include <array>
#include <cstddef>

#include "voice/value_text.h"

namespace velto {

enum class Redraw { None, Filter, Amp, Pitch };

enum class KnobId {
    OscFrequency,
    OscFine,
    ElementLevel,
    FilterEgRate1,
    FilterEgRate2,
    FilterEgRate3,
    FilterEgRate4,
    FilterEgLevel0,
    FilterEgLevel1,
    FilterEgLevel2,
    FilterEgLevel3,
    FilterEgLevel4,
    LfoFrequency,
    FilterResonance,
    FilterCutoff,
    AmpEgAttack,
    AmpEgDecay1,
    AmpEgDecay2,
    AmpEgRelease,
    AmpEgLevel1,
    AmpEgLevel2,
    LfoPitchDepth,
    LfoFilterDepth,
    LfoAmpDepth,
    FilterSensitivity,
    PitchEgDepth,
    Volume,
    ElementPan,
    LfoShape,
    LfoDelay,
    FegVelocityLevel,
    FegVelocityRate,
    FegScalingRate,
    FegCentreNote,
    AegScalingRate,
    AegVelocityCurve,
    AegCentreNote,
    AegKeyOnDelay,
    LfoFadeTime,
    PitchEgRate1,
    PitchEgRate2,
    PitchEgRate3,
    PitchEgRate4,
    PitchEgLevel0,
    PitchEgLevel1,
    PitchEgLevel2,
    PitchEgLevel3,
    PitchEgLevel4,
};

struct VoiceKnob {
    KnobId id;
    int member;   // the knob's number in the panel's Knob array, as its control is named
    int address;  // common address, or element-1 address
    int min;      // the counter-clockwise end; above max for a reversed knob
    int max;
    double rightClick;  // the value a right-button press sets
    Redraw redraw;
    const char* section;  // printed over the knob's frame ("OUTPUT" for the untitled group)
    const char* caption;  // printed under the knob
    const char* spoken;   // the accessible name
    Display unit;         // how the value reads
};

namespace knob_rows {
using K = KnobId;
using R = Redraw;
using D = Display;
// The filter levels' right click is half their range, 63.5, which the knob takes as 64.
inline constexpr std::array<VoiceKnob, 48> Rows{{
    {K::OscFrequency, 0, 0x4C, 32, 96, 64, R::None, "OSCILLATOR", "FREQUENCY", "Oscillator FREQUENCY", D::Semitones},
    {K::OscFine, 1, 0x4D, 14, 114, 64, R::None, "OSCILLATOR", "FINE", "Oscillator FINE", D::Cents},
    {K::ElementLevel, 2, 0x76, 0, 127, 0, R::None, "OUTPUT", "LEVEL", "Output LEVEL", D::Plain},
    {K::FilterEgRate1, 3, 0x6D, 63, 0, 63, R::Filter, "FILTER EG", "RATE1", "Filter EG RATE1", D::Plain},
    {K::FilterEgRate2, 4, 0x6E, 63, 0, 63, R::Filter, "FILTER EG", "RATE2", "Filter EG RATE2", D::Plain},
    {K::FilterEgRate3, 5, 0x6F, 63, 0, 63, R::Filter, "FILTER EG", "RATE3", "Filter EG RATE3", D::Plain},
    {K::FilterEgRate4, 6, 0x70, 63, 0, 63, R::Filter, "FILTER EG", "RATE4", "Filter EG RATE4", D::Plain},
    {K::FilterEgLevel0, 7, 0x71, 0, 127, 63.5, R::Filter, "FILTER EG", "LEVEL0", "Filter EG LEVEL0", D::Plain},
    {K::FilterEgLevel1, 8, 0x72, 0, 127, 63.5, R::Filter, "FILTER EG", "LEVEL1", "Filter EG LEVEL1", D::Plain},
    {K::FilterEgLevel2, 9, 0x73, 0, 127, 63.5, R::Filter, "FILTER EG", "LEVEL2", "Filter EG LEVEL2", D::Plain},
    {K::FilterEgLevel3, 10, 0x74, 0, 127, 63.5, R::Filter, "FILTER EG", "LEVEL3", "Filter EG LEVEL3", D::Plain},
    {K::FilterEgLevel4, 11, 0x75, 0, 127, 63.5, R::Filter, "FILTER EG", "LEVEL4", "Filter EG LEVEL4", D::Plain},
    {K::LfoFrequency, 12, 0x46, 0, 63, 0, R::None, "LFO", "FREQUENCY", "LFO FREQUENCY", D::Plain},
    {K::FilterResonance, 13, 0x5E, 0, 63, 0, R::None, "FILTER", "RESONANCE", "Filter RESONANCE", D::Plain},
    {K::FilterCutoff, 14, 0x60, 0, 127, 0, R::None, "FILTER", "CUTOFF", "Filter CUTOFF", D::Plain},
    {K::AmpEgAttack, 15, 0x84, 63, 0, 63, R::Amp, "AMPLIFIER EG", "ATTACK", "Amplifier EG ATTACK", D::Plain},
    {K::AmpEgDecay1, 16, 0x85, 63, 0, 63, R::Amp, "AMPLIFIER EG", "DECAY1", "Amplifier EG DECAY1", D::Plain},
    {K::AmpEgDecay2, 17, 0x86, 63, 0, 63, R::Amp, "AMPLIFIER EG", "DECAY2", "Amplifier EG DECAY2", D::Plain},
    {K::AmpEgRelease, 18, 0x87, 63, 0, 63, R::Amp, "AMPLIFIER EG", "RELEASE", "Amplifier EG RELEASE", D::Plain},
    {K::AmpEgLevel1, 19, 0x88, 0, 127, 0, R::Amp, "AMPLIFIER EG", "LEVEL1", "Amplifier EG LEVEL1", D::Plain},
    {K::AmpEgLevel2, 20, 0x89, 0, 127, 0, R::Amp, "AMPLIFIER EG", "LEVEL2", "Amplifier EG LEVEL2", D::Plain},
    {K::LfoPitchDepth, 21, 0x49, 0, 63, 0, R::None, "LFO DEPTH", "FREQ", "LFO Depth FREQ", D::Plain},
    {K::LfoFilterDepth, 22, 0x4A, 0, 15, 0, R::None, "LFO DEPTH", "FILTER", "LFO Depth FILTER", D::Plain},
    {K::LfoAmpDepth, 23, 0x4B, 0, 31, 0, R::None, "LFO DEPTH", "AMP", "LFO Depth AMP", D::Plain},
    {K::FilterSensitivity, 24, 0x5F, 0, 7, 0, R::None, "FILTER", "SENSITIVITY", "Filter SENSITIVITY", D::Plain},
    {K::PitchEgDepth, 25, 0x50, 0, 3, 0, R::None, "PITCH EG", "DEPTH", "Pitch EG DEPTH", D::Plain},
    {K::Volume, 26, 0x0C, 0, 127, 0, R::None, "OUTPUT", "VOLUME", "Output VOLUME", D::Plain},
    {K::ElementPan, 27, 0x80, 0, 14, 0, R::None, "OUTPUT", "PAN", "Output PAN", D::ElementPan},
    {K::LfoShape, 28, 0x44, 0, 2, 0, R::None, "LFO", "SHAPE", "LFO SHAPE", D::LfoWave},
    {K::LfoDelay, 29, 0x47, 0, 127, 0, R::None, "LFO", "DELAY", "LFO DELAY", D::Plain},
    {K::FegVelocityLevel, 30, 0x69, 57, 71, 57, R::None, "FEG", "LEVEL", "FEG velocity LEVEL", D::Offset},
    {K::FegVelocityRate, 31, 0x6A, 57, 71, 57, R::None, "FEG", "RATE", "FEG velocity RATE", D::Offset},
    {K::FegScalingRate, 32, 0x6B, 57, 71, 57, R::None, "FEG", "RATE", "FEG scaling RATE", D::Offset},
    {K::FegCentreNote, 33, 0x6C, 0, 127, 0, R::None, "FEG", "C.NOTE", "FEG scaling C.NOTE", D::Note},
    {K::AegScalingRate, 34, 0x81, 57, 71, 57, R::None, "AEG", "RATE", "AEG scaling RATE", D::Offset},
    {K::AegVelocityCurve, 35, 0x7F, 0, 6, 0, R::None, "AEG", "VEL CURVE", "AEG VEL CURVE", D::Plain},
    {K::AegCentreNote, 36, 0x82, 0, 127, 0, R::None, "AEG", "C.NOTE", "AEG scaling C.NOTE", D::Note},
    {K::AegKeyOnDelay, 37, 0x83, 0, 15, 0, R::None, "AEG", "KEY ON DELAY", "AEG KEY ON DELAY", D::Plain},
    {K::LfoFadeTime, 57, 0x48, 0, 127, 0, R::None, "LFO", "FADETIME", "LFO FADETIME", D::Plain},
    {K::PitchEgRate1, 60, 0x55, 63, 0, 63, R::Pitch, "PITCH EG", "RATE1", "Pitch EG RATE1", D::Plain},
    {K::PitchEgRate2, 61, 0x56, 63, 0, 63, R::Pitch, "PITCH EG", "RATE2", "Pitch EG RATE2", D::Plain},
    {K::PitchEgRate3, 62, 0x57, 63, 0, 63, R::Pitch, "PITCH EG", "RATE3", "Pitch EG RATE3", D::Plain},
    {K::PitchEgRate4, 63, 0x58, 63, 0, 63, R::Pitch, "PITCH EG", "RATE4", "Pitch EG RATE4", D::Plain},
    {K::PitchEgLevel0, 64, 0x59, 0, 127, 0, R::Pitch, "PITCH EG", "LEVEL0", "Pitch EG LEVEL0", D::Plain},
    {K::PitchEgLevel1, 65, 0x5A, 0, 127, 0, R::Pitch, "PITCH EG", "LEVEL1", "Pitch EG LEVEL1", D::Plain},
    {K::PitchEgLevel2, 66, 0x5B, 0, 127, 0, R::Pitch, "PITCH EG", "LEVEL2", "Pitch EG LEVEL2", D::Plain},
    {K::PitchEgLevel3, 67, 0x5C, 0, 127, 0, R::Pitch, "PITCH EG", "LEVEL3", "Pitch EG LEVEL3", D::Plain},
    {K::PitchEgLevel4, 68, 0x5D, 0, 127, 0, R::Pitch, "PITCH EG", "LEVEL4", "Pitch EG LEVEL4", D::Plain},
}};
}  // namespace knob_rows

// Every voice knob, in KnobId order, which is also the order of the Knob array.
inline constexpr const std::array<VoiceKnob, 48>& VoiceKnobs = knob_rows::Rows;

constexpr const VoiceKnob& knobRow(KnobId id) { return VoiceKnobs[std::size_t(id)]; }

// The knob bound to common or element-1 address `address`; nullptr if none.
constexpr const VoiceKnob* knobAt(int address) {
    for (const VoiceKnob& row : VoiceKnobs)
        if (row.address == address) return &row;
    return nullptr;
}

constexpr bool knobsRunInIdOrder() {
    for (std::size_t i = 0; i < VoiceKnobs.size(); ++i)
        if (VoiceKnobs[i].id != KnobId(i) || (i > 0 && VoiceKnobs[i].member <= VoiceKnobs[i - 1].member)) return false;
    return true;
}
static_assert(knobsRunInIdOrder(), "one row per KnobId, in id order, members rising");

}  // namespace velto
