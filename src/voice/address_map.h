#pragma once

// The voice image and every parameter the panel edits: one row per byte of
// the common block's bound bytes and of the element block, holding its
// default and, for a knob, the knob's ends, right-click value, redraw and
// how its value reads.

#include <array>
#include <span>

#include "voice/value_text.h"

namespace velto {

constexpr int VoiceSize = 381;           // bytes of a QS300 user voice image
constexpr int CommonEnd = 0x3D;          // common block 0x00-0x3C, never offset
constexpr int ElementStart = 0x3D;       // element 1 at 0x3D-0x8C
constexpr int ElementSize = 80;          // element 2 at element 1 + 80
constexpr int ElementsEnd = 0xDD;        // bytes from here on are carried unchanged
constexpr int NameSize = 10;
constexpr const char* InitVoiceName = "Init Voice";

enum class Binding { None, ElementSwitch, Knob, WaveBank, WaveIndex, KeySync, BreakPoint, ScalingLevel };
enum class Redraw { None, Filter, Amp, Pitch };

struct VoiceParam {
    int address;  // common address, or element-1 address
    int byDefault;
    Binding binding = Binding::None;
    int knob = -1;  // member of the Knob array, for Binding::Knob
    int min = 0;
    int max = 0;
    double rightClick = 0;  // the value a right-button press sets
    Redraw redraw = Redraw::None;
    const char* section = "";
    const char* label = "";
    Display display = Display::Plain;  // how a knob's value reads
};

// The address an edit of `address` reaches: + elementOffset for an element address.
constexpr int elementAddress(int address, int elementOffset) {
    return address < CommonEnd ? address : address + elementOffset;
}

// The bound bytes of the common block after the name: 0x0A-0x0C.
std::span<const VoiceParam> commonParams();
// The 80 bytes of an element, by element-1 address 0x3D-0x8C, in address order.
std::span<const VoiceParam> elementParams();
// The row of a Knob array member; nullptr for an index the array lacks.
const VoiceParam* knobParam(int knob);
// Every Knob array member, in index order.
std::span<const int> knobIndices();
// The address of the one byte bound as `binding` (element switch, wave bank,
// wave index, key sync); element addresses are those of element 1.
int boundAddress(Binding binding);

}  // namespace velto
