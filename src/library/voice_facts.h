#pragma once

// What the library shows of a voice and guesses from its bytes: its name,
// how many elements sound, their waves by name and the voice's category.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velto {

// The categories a voice may have, in the order the filter lists them.
constexpr std::array<std::string_view, 14> VoiceCategories{"piano",    "chromatic percussion",
                                                           "organ",    "guitar",
                                                           "bass",     "strings",
                                                           "ensemble", "brass",
                                                           "reed",     "pipe",
                                                           "lead",     "pad",
                                                           "effects",  "drums"};

struct VoiceFacts {
    std::string name;   // the ten name bytes, trailing blanks dropped, '?' for a byte that is no character
    int elements = 1;   // 2 when the element switch reads "1+2"
    std::string wave1;  // the wave of each element that sounds; empty for one that is off
    std::string wave2;
    std::string category;  // one of VoiceCategories, or empty when no wave says
};

VoiceFacts voiceFacts(std::span<const std::uint8_t> image);

}  // namespace velto
