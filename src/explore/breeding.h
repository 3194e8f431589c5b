#pragma once

// New voices from old ones, over the parameter table. Each result is a copy
// of its first voice in which only the parameters no closed lock holds may
// differ: the name, the bytes no control edits and the length stay its own.
// The results still need the good-voice rules (good_voice.h) applied.

#include <array>

#include "explore/parameters.h"
#include "explore/random_source.h"
#include "midi/bytes.h"

namespace velto::explore {

// Every free parameter a value drawn from its whole range.
Bytes randomise(const Bytes& voice, const Locks& locks, RandomSource& random);

// Each free parameter moves with probability `strength` (0 to 1): a
// continuous one by up to `strength` of its range either way, a discrete one
// to another of its values.
Bytes mutate(const Bytes& voice, const Locks& locks, double strength, RandomSource& random);

// Each free parameter from `other` with probability `weight` (0 to 1), else kept.
Bytes merge(const Bytes& voice, const Bytes& other, const Locks& locks, double weight, RandomSource& random);

// Between `voice` (at 0) and `other` (at 1): continuous parameters
// interpolate, discrete ones switch from one to the other at 0.5.
Bytes morph(const Bytes& voice, const Bytes& other, const Locks& locks, double position);

// On a square pad with `corners` at top left (the voice itself), top right,
// bottom left and bottom right; x and y from 0 to 1. Continuous parameters
// interpolate over the square, discrete ones take the nearest corner's value.
Bytes morph(const std::array<const Bytes*, 4>& corners, const Locks& locks, double x, double y);

// The value of `param` in `voice`, held within its range (0 past the voice's end).
int valueOf(const Bytes& voice, const Param& param);

}  // namespace velto::explore
