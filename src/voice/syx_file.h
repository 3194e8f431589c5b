#pragma once

// SysEx files (.syx): raw system-exclusive messages, one after the other.

#include <cstdint>
#include <span>

#include "midi/bytes.h"
#include "voice/dump_format.h"
#include "voice/dump_read.h"

namespace velto {

// One voice at fixed offsets, whatever the bytes around it: offsets 9 to 389
// are the image, 390 the checksum byte (as it stands); the first nine bytes
// and everything from offset 391 on are not examined. Fails on a file shorter
// than 391 bytes and on an image byte of 0x80 or more.
DumpRead readSyxVoice(std::span<const std::uint8_t> file);

// Every QS300 voice dump of a file of concatenated SysEx messages, in file
// order. Other messages, and bytes outside any message, are passed over.
// Fails when none is found, when a message that starts as a voice dump has
// the wrong length or is broken by a status byte, or when the file ends in one.
DumpRead readSyxDumps(std::span<const std::uint8_t> file);

// One QS300 voice bulk dump, 392 bytes: device number 0, user voice
// `voiceNumber`, the first 381 bytes of `image` (0 past its end, each byte's
// low 7 bits, since a SysEx message holds no more), a checksum of its own.
Bytes writeVoiceSyx(int voiceNumber, std::span<const std::uint8_t> image);

// The voices' dumps, one after the other, in the order given.
Bytes writeBankSyx(std::span<const BankVoice> voices);

}  // namespace velto
