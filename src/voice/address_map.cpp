/*
 * Holds the table of voice bytes as compile-time constants, giving each byte a default and a
 * binding. Static asserts check the rows against their addresses and against VoiceKnobs, so an
 * element row out of place or a knob without its byte stops the build. At run time voiceDefault
 * and boundAddress search the same rows in turn, common ones first, and throw when none matches.
 */
#include "voice/address_map.h"

#include <stdexcept>

namespace velto {

namespace {

using B = Binding;

// The binding stays Binding::None, which makes buildRanges skip the row: the byte has a default
// but no range to set.
constexpr VoiceParam none(int address, int byDefault) { return {address, byDefault}; }

// A byte a voice knob edits; the knob's row in VoiceKnobs says the rest.
constexpr VoiceParam knob(int address, int byDefault) { return {address, byDefault, B::Knob}; }

constexpr VoiceParam bound(int address, int byDefault, B binding, const char* section, const char* label) {
    return {address, byDefault, binding, section, label};
}

// The name bytes 0x00-0x09 have no rows, so voiceDefault throws for them.
constexpr std::array<VoiceParam, 3> common{{
    none(0x0A, 0),
    bound(0x0B, 1, B::ElementSwitch, "ELEMENT ON/OFF", ""),
    knob(0x0C, 127),
}};

// The array's length is fixed, so a row left out would leave a zeroed one at the end, whose
// address 0 fails the order check below.
constexpr std::array<VoiceParam, ElementSize> element{{
    bound(0x3D, 0, B::WaveBank, "OSCILLATOR", "BANK"),
    bound(0x3E, 95, B::WaveIndex, "OSCILLATOR", "WAVEFORM"),
    none(0x3F, 0),
    none(0x40, 127),
    none(0x41, 1),
    none(0x42, 127),
    none(0x43, 0),
    knob(0x44, 1),
    bound(0x45, 1, B::KeySync, "LFO", "SYNC"),
    knob(0x46, 32),
    knob(0x47, 0),
    knob(0x48, 0),
    knob(0x49, 0),
    knob(0x4A, 0),
    knob(0x4B, 0),
    knob(0x4C, 64),
    knob(0x4D, 64),
    none(0x4E, 0),
    none(0x4F, 64),
    knob(0x50, 0),
    none(0x51, 64),
    none(0x52, 64),
    none(0x53, 64),
    none(0x54, 64),
    knob(0x55, 0),
    knob(0x56, 4),
    knob(0x57, 4),
    knob(0x58, 4),
    knob(0x59, 63),
    knob(0x5A, 63),
    knob(0x5B, 63),
    knob(0x5C, 63),
    knob(0x5D, 63),
    knob(0x5E, 0),
    knob(0x5F, 3),
    knob(0x60, 63),
    bound(0x61, 24, B::BreakPoint, "SCALING", "FILTER BREAK POINT 1"),
    bound(0x62, 48, B::BreakPoint, "SCALING", "FILTER BREAK POINT 2"),
    bound(0x63, 72, B::BreakPoint, "SCALING", "FILTER BREAK POINT 3"),
    bound(0x64, 96, B::BreakPoint, "SCALING", "FILTER BREAK POINT 4"),
    bound(0x65, 63, B::ScalingLevel, "SCALING", "FILTER LEVEL 1"),
    bound(0x66, 63, B::ScalingLevel, "SCALING", "FILTER LEVEL 2"),
    bound(0x67, 63, B::ScalingLevel, "SCALING", "FILTER LEVEL 3"),
    bound(0x68, 63, B::ScalingLevel, "SCALING", "FILTER LEVEL 4"),
    knob(0x69, 63),
    knob(0x6A, 63),
    knob(0x6B, 63),
    knob(0x6C, 63),
    knob(0x6D, 0),
    knob(0x6E, 0),
    knob(0x6F, 0),
    knob(0x70, 0),
    knob(0x71, 127),
    knob(0x72, 63),
    knob(0x73, 63),
    knob(0x74, 0),
    knob(0x75, 0),
    knob(0x76, 127),
    bound(0x77, 24, B::BreakPoint, "SCALING", "AMP BREAK POINT 1"),
    bound(0x78, 48, B::BreakPoint, "SCALING", "AMP BREAK POINT 2"),
    bound(0x79, 72, B::BreakPoint, "SCALING", "AMP BREAK POINT 3"),
    bound(0x7A, 96, B::BreakPoint, "SCALING", "AMP BREAK POINT 4"),
    bound(0x7B, 64, B::ScalingLevel, "SCALING", "AMP LEVEL 1"),
    bound(0x7C, 64, B::ScalingLevel, "SCALING", "AMP LEVEL 2"),
    bound(0x7D, 64, B::ScalingLevel, "SCALING", "AMP LEVEL 3"),
    bound(0x7E, 64, B::ScalingLevel, "SCALING", "AMP LEVEL 4"),
    knob(0x7F, 0),
    knob(0x80, 7),
    knob(0x81, 63),
    knob(0x82, 63),
    knob(0x83, 0),
    knob(0x84, 63),
    knob(0x85, 0),
    knob(0x86, 0),
    knob(0x87, 63),
    knob(0x88, 127),
    knob(0x89, 63),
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

// Addresses, not knobAt's pointer: the sanitizers' build cannot compare a
// pointer with null in a constant expression.
constexpr bool hasKnobAt(int address) {
    for (const VoiceKnob& knob : VoiceKnobs)
        if (knob.address == address) return true;
    return false;
}

constexpr bool everyKnobHasItsByte() {
    int bound = 0;
    // Arrays of different lengths are different types; as spans they can share one loop.
    for (const auto rows : {std::span<const VoiceParam>(common), std::span<const VoiceParam>(element)})
        for (const auto& row : rows)
            if (row.binding == B::Knob) {
                if (!hasKnobAt(row.address)) return false;
                ++bound;
            }
    // Row addresses all differ, so when each knob-bound row finds a knob and the count equals the
    // 48 knobs (1 common, 47 element), no knob is left over and no two share a byte.
    return bound == int(VoiceKnobs.size());
}
static_assert(everyKnobHasItsByte(), "each knob edits one byte the map binds to a knob");

}  // namespace

// The arrays have static storage, so these spans, and the row pointers buildRanges keeps, stay
// valid for the whole run.
std::span<const VoiceParam> commonParams() { return common; }
std::span<const VoiceParam> elementParams() { return element; }

// Takes element-1 addresses only: 0x76 gives 127, while 0x8D, the first byte of element 2, matches
// no row and throws.
int voiceDefault(int address) {
    for (const auto rows : {commonParams(), elementParams()})
        for (const auto& row : rows)
            if (row.address == address) return row.byDefault;
    throw std::invalid_argument("no such voice parameter");
}

// Returns the first match, so a binding shared by several rows yields its lowest address:
// BreakPoint gives 0x61, not 0x77.
int boundAddress(Binding binding) {
    for (const auto rows : {commonParams(), elementParams()})
        for (const auto& row : rows)
            if (row.binding == binding) return row.address;
    throw std::invalid_argument("no byte is bound that way");
}

}  // namespace velto
