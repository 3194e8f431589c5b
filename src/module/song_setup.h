#pragma once

// The song set-up file: a Standard MIDI File that, played from its start by
// any sequencer, puts the bank's voices into the module's user voices and
// sets its effects and the voices its parts play. Each message starts as soon
// as the one before has crossed a DIN wire and the module has rested after it.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "midi/bytes.h"
#include "voice/dump_format.h"
#include "voice/smf_writer.h"

namespace velto {

constexpr int SongDivision = 480;                                             // ticks per quarter note
constexpr int DefaultSongTempo = 120, MinSongTempo = 20, MaxSongTempo = 300;  // beats a minute

struct SongSetup {
    std::vector<BankVoice> voices;      // each as a dump to the user voice of its slot
    std::vector<Bytes> effects;         // XG parameter changes
    std::vector<Bytes> parts;           // Multi Part and Drum Setup changes
    std::vector<Bytes> partSelections;  // what selects the user voice each part plays
    int beatsPerMinute = DefaultSongTempo;
};

struct SongTimeline {
    std::vector<TimedMessage> messages;  // XG System On at tick 0, then the voices, effects and parts
    std::uint32_t endTick;               // where the last message has left the wire
};

// A tempo as typed: a whole number from MinSongTempo to MaxSongTempo, or nothing.
std::optional<int> songTempoOf(const std::string& text);

SongTimeline songSetupTimeline(const SongSetup& setup);
// Format 0, SongDivision ticks a quarter, the tempo event first.
Bytes writeSongSetup(const SongSetup& setup);

// `[--tempo BPM] BANK OUT.mid`: the bank file's voices (the first 32), part 1
// playing user voice 1 as after the editor loads that bank, the effects left
// as XG System On sets them.
int songSetupCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace velto
