#pragma once

// Bank and preset files (.mid): voice dumps found by their marker, and a bank
// written as a Standard MIDI File that the marker scan reads back.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>

#include "midi/bytes.h"
#include "voice/bank.h"
#include "voice/dump_format.h"
#include "voice/dump_read.h"

namespace velto {

// Reads the file as plain bytes, without its chunk structure: a dump starts at
// every F0 followed by 0x83 (a SysEx event of 384 to 511 bytes). With the F0 at
// offset o, the slot takes o+11 to o+391 (the image) and o+392 (the checksum
// byte, as it stands); o+2 to o+10 and the F7 at o+393 are not examined.
// A marker whose image holds a byte of 0x80 or more is no voice dump and is
// passed over. The scan stops after `limit` dumps (BankVoices for a bank).
// Fails when no dump is found, or when the file ends inside one.
DumpRead scanMidDumps(std::span<const std::uint8_t> file, std::size_t limit = std::numeric_limits<std::size_t>::max());

// A format-0 Standard MIDI File, one track, one SysEx event per voice in the
// order given (F0 83 07, then the dump after its F0), a beat apart at 120 bpm
// so that a sequencer playing the file paces the dumps.
Bytes writeBankMidi(std::span<const BankVoice> voices);

}  // namespace velto
