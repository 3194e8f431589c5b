#pragma once

// The rules every voice an explore action makes keeps.
//
// Valid: every parameter of the table lies inside its range, so each byte
// is below 0x80; a voice that carries a file's checksum byte after its image
// gets the checksum of its new bytes (sealChecksum), so its whole dump checks.
//
// Well formed, as the panel keeps a voice: AMPLIFIER EG LEVEL2 no higher
// than LEVEL1, and each key scaling curve's break points in rising order.
//
// Audible: VOLUME at least VolumeFloor, and at least one element that
// ELEMENT ON/OFF switches on
// - plays a wave (none of the "No Wave" entries of wave bank 1),
// - has its output LEVEL at least LevelFloor,
// - has an amplitude envelope that rises (ATTACK rate at least AttackFloor,
//   so the attack ends within two thirds of the slowest) to its LEVEL1 of
//   at least DecayLevelFloor,
// - and a filter that is not shut: CUTOFF at least CutoffFloor.
//
// A voice that breaks a rule is mended by raising the free parameters that
// break it to their floor (or, for a wave, taking the nearest wave below it
// in the list, or bank 0), element by element, the switched-on ones first;
// an element that can only sound when switched on is switched on alone when
// ELEMENT ON/OFF is free. A closed lock is never opened to mend a voice: when
// the locks leave no way to an audible voice, there is no result.

#include <optional>

#include "explore/parameters.h"
#include "midi/bytes.h"

namespace velto::explore {

constexpr int VolumeFloor = 40;
constexpr int LevelFloor = 40;
constexpr int AttackFloor = 21;  // rates run from 0, the slowest, to 63, at once
constexpr int DecayLevelFloor = 32;
constexpr int CutoffFloor = 32;

// Every parameter in its range, and no byte of 0x80 or more.
bool valid(const Bytes& voice);
// LEVEL2 within LEVEL1, break points in order.
bool wellFormed(const Bytes& voice);
bool audible(const Bytes& voice);

// `voice` well formed and audible, changing only what no lock holds; none
// when the locks forbid it.
std::optional<Bytes> makeGood(Bytes voice, const Locks& locks);

// Where the voice holds a checksum byte after its 381 image bytes, sets it
// to the checksum of its dump to user voice `programNumber`.
void sealChecksum(Bytes& voice, int programNumber);

}  // namespace velto::explore
