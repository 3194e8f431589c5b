#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velto {

// A MIDI message or a voice image: one byte per element, values 0 to 255.
using Bytes = std::vector<std::uint8_t>;

// "F0 43 10 4C 00 00 7E 00 F7": upper-case hex pairs separated by blanks.
std::string hexText(const Bytes& bytes);

}  // namespace velto
