#pragma once

// A MIDI message in words and in hex, as the MIDI monitor shows it.

#include <string>

#include "midi/bytes.h"

namespace velto {

// What the message is: "Note On, part 1, C3, 100", "Voice dump, user voice 4,
// 228 bytes", "Reverb type Hall1". Parts count from 1, as the panel shows
// them; user voices and programs read as the message numbers them (user voice
// 0 to 31); notes read as on the panel, 60 being C3. A message the editor has
// no words for reads "SysEx, 12 bytes" or "Unknown".
std::string messageMeaning(const Bytes& message);

// The hex of a message up to this many bytes; a longer one is cut short.
constexpr std::size_t ShortHexBytes = 16;
// "F0 43 10 4C 00 00 7E 00 F7", or for a long message its first nine bytes,
// its last byte and its length: "F0 43 00 4B 02 7D 11 04 00 … F7 (228 bytes)".
std::string shortHexText(const Bytes& message);

}  // namespace velto
