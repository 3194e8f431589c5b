#pragma once

// Builders of the messages the editor sends. Each returns the whole message.

#include <initializer_list>
#include <vector>

#include "midi/bytes.h"

namespace velto::msg {

// XG parameter change F0 43 10 4C hh mm ll data.. F7 (device number 0).
Bytes xgParameter(int high, int mid, int low, std::initializer_list<int> data);
// Two-data-byte form: value / 128, then value % 128.
Bytes xgParameter14(int high, int mid, int low, int value);

inline Bytes xgSystemOn() { return xgParameter(0x00, 0x00, 0x7E, {0x00}); }
inline Bytes xgAllParameterReset() { return xgParameter(0x00, 0x00, 0x7F, {0x00}); }
// true: variation as system effect, false: as insertion effect.
inline Bytes variationConnection(bool system) { return xgParameter(0x02, 0x01, 0x5A, {system ? 1 : 0}); }
inline Bytes monoPolyPart1(bool mono) { return xgParameter(0x08, 0x00, 0x05, {mono ? 0 : 1}); }

// Bank select MSB 63 (the user voices), LSB 0, then the program change: the
// user voice `program` on `channel`.
std::vector<Bytes> userVoiceSelection(int program, int channel);

// Short messages carry this many data bytes after their status byte.
int dataByteCount(int status);

// Clears the top bit of every byte a status byte could be mistaken for: the
// data bytes of a short message, everything between F0 and F7 of a SysEx.
Bytes wireSafe(Bytes message);

}  // namespace velto::msg

namespace velto::msg {

// QS300 voice bulk dump to user voice `voiceNumber`: header F0 43 00 4B 02 7D,
// address 11 vv 00, then the data as held, then F7. No checksum is added.
Bytes voiceDump(int voiceNumber, const Bytes& data, std::size_t count);

}  // namespace velto::msg
