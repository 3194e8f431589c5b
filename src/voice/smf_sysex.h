#pragma once

// Voice dumps read from a Standard MIDI File by its structure: chunks, tracks
// and events, with SysEx messages split into continuation packets (an F0
// event whose data does not end with F7, then F7 events up to the one that
// does) joined again. Whole SysEx events are read too.

#include <cstdint>
#include <span>

#include "voice/dump_read.h"

namespace velto {

// Every QS300 voice dump in the file's tracks, in file order; other SysEx
// messages, F7 escape events and all other events are passed over. Fails on
// a file that is not a Standard MIDI File, on a chunk or event cut off by the
// end of the file or of its track, on a voice dump that is not whole, and
// when there is no voice dump.
DumpRead readSmfDumps(std::span<const std::uint8_t> file);

}  // namespace velto
