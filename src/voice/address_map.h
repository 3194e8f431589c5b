#pragma once

// The voice image and every parameter the panel edits: one row per byte of
// the common block's bound bytes and of the element block, holding its
// default and what it is bound to; a knob's own facts are its row in
// VoiceKnobs (voice/knobs.h).

#include <array>
#include <span>

#include "voice/knobs.h"

namespace velto {

constexpr int VoiceSize = 381;      // bytes of a QS300 user voice image
constexpr int CommonEnd = 0x3D;     // common block 0x00-0x3C, never offset
constexpr int ElementStart = 0x3D;  // element 1 at 0x3D-0x8C
constexpr int ElementSize = 80;     // element 2 at element 1 + 80
constexpr int ElementsEnd = 0xDD;   // bytes from here on are carried unchanged
constexpr int NameSize = 10;
constexpr const char* InitVoiceName = "Init Voice";

enum class Binding { None, ElementSwitch, Knob, WaveBank, WaveIndex, KeySync, BreakPoint, ScalingLevel };

struct VoiceParam {
    int address;  // common address, or element-1 address
    int byDefault;
    Binding binding = Binding::None;
    // Printed beside a bound control other than a knob.
    const char* section = "";
    const char* label = "";
};

// The address an edit of `address` reaches: + elementOffset for an element address.
constexpr int elementAddress(int address, int elementOffset) {
    return address < CommonEnd ? address : address + elementOffset;
}

// The bound bytes of the common block after the name: 0x0A-0x0C.
std::span<const VoiceParam> commonParams();
// The 80 bytes of an element, by element-1 address 0x3D-0x8C, in address order.
std::span<const VoiceParam> elementParams();
// The start-up voice's byte at common or element-1 address `address`.
int voiceDefault(int address);
// The address of the one byte bound as `binding` (element switch, wave bank,
// wave index, key sync); element addresses are those of element 1.
int boundAddress(Binding binding);

}  // namespace velto
