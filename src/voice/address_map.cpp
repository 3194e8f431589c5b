#include "voice/address_map.h"

#include <algorithm>
#include <stdexcept>

namespace velto {

namespace {

using B = Binding;
using R = Redraw;
using D = Display;

constexpr VoiceParam none(int address, int byDefault) { return {address, byDefault}; }

constexpr VoiceParam knob(int address, int byDefault, int index, int min, int max, double rightClick,
                          R redraw, const char* section, const char* label, Display display = Display::Plain) {
    return {address, byDefault, B::Knob, index, min, max, rightClick, redraw, section, label, display};
}

constexpr VoiceParam bound(int address, int byDefault, B binding, const char* section, const char* label) {
    return {address, byDefault, binding, -1, 0, 0, 0, R::None, section, label, Display::Plain};
}

constexpr std::array<VoiceParam, 3> common{{
    none(0x0A, 0),
    bound(0x0B, 1, B::ElementSwitch, "ELEMENT ON/OFF", ""),
    knob(0x0C, 127, 26, 0, 127, 0, R::None, "OUTPUT", "VOLUME"),
}};

constexpr std::array<VoiceParam, ElementSize> element{{
    bound(0x3D, 0, B::WaveBank, "OSCILLATOR", "BANK"),
    bound(0x3E, 95, B::WaveIndex, "OSCILLATOR", "WAVEFORM"),
    none(0x3F, 0),
    none(0x40, 127),
    none(0x41, 1),
    none(0x42, 127),
    none(0x43, 0),
    knob(0x44, 1, 28, 0, 2, 0, R::None, "LFO", "SHAPE", D::LfoWave),
    bound(0x45, 1, B::KeySync, "LFO", "SYNC"),
    knob(0x46, 32, 12, 0, 63, 0, R::None, "LFO", "FREQUENCY"),
    knob(0x47, 0, 29, 0, 127, 0, R::None, "LFO", "DELAY"),
    knob(0x48, 0, 57, 0, 127, 0, R::None, "LFO", "FADETIME"),
    knob(0x49, 0, 21, 0, 63, 0, R::None, "LFO DEPTH", "FREQ"),
    knob(0x4A, 0, 22, 0, 15, 0, R::None, "LFO DEPTH", "FILTER"),
    knob(0x4B, 0, 23, 0, 31, 0, R::None, "LFO DEPTH", "AMP"),
    knob(0x4C, 64, 0, 32, 96, 64, R::None, "OSCILLATOR", "FREQUENCY", D::Semitones),
    knob(0x4D, 64, 1, 14, 114, 64, R::None, "OSCILLATOR", "FINE", D::Cents),
    none(0x4E, 0),
    none(0x4F, 64),
    knob(0x50, 0, 25, 0, 3, 0, R::None, "PITCH EG", "DEPTH"),
    none(0x51, 64),
    none(0x52, 64),
    none(0x53, 64),
    none(0x54, 64),
    knob(0x55, 0, 60, 63, 0, 63, R::Pitch, "PITCH EG", "RATE1"),
    knob(0x56, 4, 61, 63, 0, 63, R::Pitch, "PITCH EG", "RATE2"),
    knob(0x57, 4, 62, 63, 0, 63, R::Pitch, "PITCH EG", "RATE3"),
    knob(0x58, 4, 63, 63, 0, 63, R::Pitch, "PITCH EG", "RATE4"),
    knob(0x59, 63, 64, 0, 127, 0, R::Pitch, "PITCH EG", "LEVEL0"),
    knob(0x5A, 63, 65, 0, 127, 0, R::Pitch, "PITCH EG", "LEVEL1"),
    knob(0x5B, 63, 66, 0, 127, 0, R::Pitch, "PITCH EG", "LEVEL2"),
    knob(0x5C, 63, 67, 0, 127, 0, R::Pitch, "PITCH EG", "LEVEL3"),
    knob(0x5D, 63, 68, 0, 127, 0, R::Pitch, "PITCH EG", "LEVEL4"),
    knob(0x5E, 0, 13, 0, 63, 0, R::None, "FILTER", "RESONANCE"),
    knob(0x5F, 3, 24, 0, 7, 0, R::None, "FILTER", "SENSITIVITY"),
    knob(0x60, 63, 14, 0, 127, 0, R::None, "FILTER", "CUTOFF"),
    bound(0x61, 24, B::BreakPoint, "SCALING", "FILTER BREAK POINT 1"),
    bound(0x62, 48, B::BreakPoint, "SCALING", "FILTER BREAK POINT 2"),
    bound(0x63, 72, B::BreakPoint, "SCALING", "FILTER BREAK POINT 3"),
    bound(0x64, 96, B::BreakPoint, "SCALING", "FILTER BREAK POINT 4"),
    bound(0x65, 63, B::ScalingLevel, "SCALING", "FILTER LEVEL 1"),
    bound(0x66, 63, B::ScalingLevel, "SCALING", "FILTER LEVEL 2"),
    bound(0x67, 63, B::ScalingLevel, "SCALING", "FILTER LEVEL 3"),
    bound(0x68, 63, B::ScalingLevel, "SCALING", "FILTER LEVEL 4"),
    knob(0x69, 63, 30, 57, 71, 57, R::None, "FEG", "LEVEL", D::Offset),
    knob(0x6A, 63, 31, 57, 71, 57, R::None, "FEG", "RATE", D::Offset),
    knob(0x6B, 63, 32, 57, 71, 57, R::None, "FEG", "RATE", D::Offset),
    knob(0x6C, 63, 33, 0, 127, 0, R::None, "FEG", "C.NOTE", D::Note),
    knob(0x6D, 0, 3, 63, 0, 63, R::Filter, "FILTER EG", "RATE1"),
    knob(0x6E, 0, 4, 63, 0, 63, R::Filter, "FILTER EG", "RATE2"),
    knob(0x6F, 0, 5, 63, 0, 63, R::Filter, "FILTER EG", "RATE3"),
    knob(0x70, 0, 6, 63, 0, 63, R::Filter, "FILTER EG", "RATE4"),
    // Half the range, 63.5, which the knob takes as 64.
    knob(0x71, 127, 7, 0, 127, 63.5, R::Filter, "FILTER EG", "LEVEL0"),
    knob(0x72, 63, 8, 0, 127, 63.5, R::Filter, "FILTER EG", "LEVEL1"),
    knob(0x73, 63, 9, 0, 127, 63.5, R::Filter, "FILTER EG", "LEVEL2"),
    knob(0x74, 0, 10, 0, 127, 63.5, R::Filter, "FILTER EG", "LEVEL3"),
    knob(0x75, 0, 11, 0, 127, 63.5, R::Filter, "FILTER EG", "LEVEL4"),
    knob(0x76, 127, 2, 0, 127, 0, R::None, "OUTPUT", "LEVEL"),
    bound(0x77, 24, B::BreakPoint, "SCALING", "AMP BREAK POINT 1"),
    bound(0x78, 48, B::BreakPoint, "SCALING", "AMP BREAK POINT 2"),
    bound(0x79, 72, B::BreakPoint, "SCALING", "AMP BREAK POINT 3"),
    bound(0x7A, 96, B::BreakPoint, "SCALING", "AMP BREAK POINT 4"),
    bound(0x7B, 64, B::ScalingLevel, "SCALING", "AMP LEVEL 1"),
    bound(0x7C, 64, B::ScalingLevel, "SCALING", "AMP LEVEL 2"),
    bound(0x7D, 64, B::ScalingLevel, "SCALING", "AMP LEVEL 3"),
    bound(0x7E, 64, B::ScalingLevel, "SCALING", "AMP LEVEL 4"),
    knob(0x7F, 0, 35, 0, 6, 0, R::None, "AEG", "VEL CURVE"),
    knob(0x80, 7, 27, 0, 14, 0, R::None, "OUTPUT", "PAN", D::ElementPan),
    knob(0x81, 63, 34, 57, 71, 57, R::None, "AEG", "RATE", D::Offset),
    knob(0x82, 63, 36, 0, 127, 0, R::None, "AEG", "C.NOTE", D::Note),
    knob(0x83, 0, 37, 0, 15, 0, R::None, "AEG", "KEY ON DELAY"),
    knob(0x84, 63, 15, 63, 0, 63, R::Amp, "AMPLIFIER EG", "ATTACK"),
    knob(0x85, 0, 16, 63, 0, 63, R::Amp, "AMPLIFIER EG", "DECAY1"),
    knob(0x86, 0, 17, 63, 0, 63, R::Amp, "AMPLIFIER EG", "DECAY2"),
    knob(0x87, 63, 18, 63, 0, 63, R::Amp, "AMPLIFIER EG", "RELEASE"),
    knob(0x88, 127, 19, 0, 127, 0, R::Amp, "AMPLIFIER EG", "LEVEL1"),
    knob(0x89, 63, 20, 0, 127, 0, R::Amp, "AMPLIFIER EG", "LEVEL2"),
    none(0x8A, 0),
    none(0x8B, 0),
    none(0x8C, 64),
}};

constexpr bool addressesRunInOrder() {
    for (int i = 0; i < ElementSize; ++i)
        if (element[i].address != ElementStart + i) return false;
    return true;
}
static_assert(addressesRunInOrder(), "one element row per address, in order");

constexpr auto collectKnobs() {
    std::array<int, 48> indices{};
    int n = 0;
    for (const auto& row : common)
        if (row.binding == B::Knob) indices[n++] = row.knob;
    for (const auto& row : element)
        if (row.binding == B::Knob) indices[n++] = row.knob;
    std::sort(indices.begin(), indices.end());
    return indices;
}
constexpr std::array<int, 48> knobs = collectKnobs();
static_assert(knobs.front() == 0 && knobs.back() == 68, "48 knobs, 0 to 68");

}  // namespace

std::span<const VoiceParam> commonParams() { return common; }
std::span<const VoiceParam> elementParams() { return element; }
std::span<const int> knobIndices() { return knobs; }

int boundAddress(Binding binding) {
    for (const auto rows : {commonParams(), elementParams()})
        for (const auto& row : rows)
            if (row.binding == binding) return row.address;
    throw std::invalid_argument("no byte is bound that way");
}

const VoiceParam* knobParam(int index) {
    for (const auto& row : common)
        if (row.binding == B::Knob && row.knob == index) return &row;
    for (const auto& row : element)
        if (row.binding == B::Knob && row.knob == index) return &row;
    return nullptr;
}

}  // namespace velto
