#pragma once

// A library voice is its sound: the 381 bytes of the voice image, and an
// identity that is the SHA-256 of those bytes without the ten name bytes, so
// a voice renamed or found in many files is one voice.

#include <array>
#include <cstdint>
#include <span>

#include "midi/bytes.h"

namespace velto {

using SoundId = std::array<std::uint8_t, 32>;

// Exactly the image's 381 bytes: a longer voice (one read from a file keeps
// the checksum byte) loses its extra bytes, a shorter one (after "Initialize
// Element1") gets the default image's 0 in the bytes it lacks.
Bytes libraryImage(std::span<const std::uint8_t> voice);

// The SHA-256 of a library image's bytes after its name.
SoundId soundOf(std::span<const std::uint8_t> image);

}  // namespace velto
