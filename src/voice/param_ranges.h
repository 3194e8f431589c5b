#pragma once

// What each byte a panel control sets can hold, at its place in the image:
// the range the control can set and whether the value is an amount (it moves
// and interpolates, and a difference counts by its size) or a choice among
// values (a wave, a shape, a switch: equal or not). Explore breeds voices
// within it; the library measures how near two voices sound by it.

#include <span>

#include "voice/address_map.h"

namespace velto {

enum class ParamKind { Continuous, Discrete };

struct ParamRange {
    int address;            // in the image: element 2's at its element-1 address + ElementSize
    int element;            // 0 or 1; -1 for the common part
    const VoiceParam* row;  // its row of the address map
    int low, high;
    ParamKind kind;
};

// Every bound byte of the common part and of both elements, in address order.
std::span<const ParamRange> paramRanges();

}  // namespace velto
