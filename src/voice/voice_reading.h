#pragma once

// Which reader a file of voices goes through.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include "voice/dump_read.h"

namespace velto {

enum class VoiceFileKind { Mid, Syx };

// .syx (in any case) is a file of concatenated SysEx messages; anything else
// is read as a .mid.
VoiceFileKind voiceFileKind(std::string_view path);

// The first `limit` voice dumps of a file. A .mid is read by the marker scan,
// which is what stored banks and presets rely on; where it finds no voice
// dump, by the file's MIDI structure, which joins SysEx split into
// continuation packets. A .syx is read message by message.
DumpRead readVoiceFile(std::span<const std::uint8_t> file, VoiceFileKind kind,
                       std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace velto
