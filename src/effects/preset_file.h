#pragma once

// Effect preset files (.rev, .chr, .var): 20 whole numbers in decimal, the
// block's type list index first, then its knobs in the order of the cells
// table, the send last. Fields are separated by commas or line ends (LF, CR LF
// or CR); blanks and tabs around a field are ignored; reading stops after the
// twentieth field, so whatever follows it is never looked at.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "effects/catalogue.h"

namespace velto::effects {

constexpr int PresetFields = 20;
// The most two 7-bit data bytes carry; no effect value is larger.
constexpr int PresetValueMax = 16383;

using PresetValues = std::array<int, PresetFields>;

struct PresetParse {
    std::optional<PresetValues> values;  // the fields in file order; none when refused
    int field = 0;                       // the field (1-20) that failed; 0 when parsed
    std::string message;                 // which field failed and why; empty when parsed

    bool parsed() const { return values.has_value(); }
};

// Checks the whole text before anything is taken from it: every field a
// whole number from 0 to PresetValueMax (a sign '+' is allowed, '-' is
// refused), field 1 an index into the block's type list. Knob values are not
// held within the knobs' bounds here: the knobs do that when they are set.
PresetParse parsePresetFile(Block block, std::string_view text);

}  // namespace velto::effects
