#pragma once

// The XG Multi Part and Drum Setup parameters the module view edits: one row
// each, with its low address, its range as the view holds it, its initial
// value after XG System On and how a musician reads it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "midi/bytes.h"

namespace velto {

enum class PartDisplay {
    Plain,           // the number as sent
    Offset,          // around 64: "-64" to "+63"
    Semitones,       // around 64
    Cents,           // around 64
    Pan,             // 0 random, else around 64: "RND", "L63", "C", "R63"
    Note,            // a note by name
    Program,         // 1 to 128
    Channel,         // 0-15 "A1" to "A16", 16 "OFF" (sent as 7F)
    Detune,          // two nibbles, 128 is 0 Hz, a tenth of a hertz a step: "-12.8 Hz" to "+12.7 Hz"
    MonoPoly,        // "MONO", "POLY"
    PartMode,        // "NORMAL", "DRUM", "DRUMS1", "DRUMS2"
    KeyAssign,       // "SINGLE", "MULTI"
    OnOff,           // "OFF", "ON"
    AlternateGroup,  // 0 "OFF", else the group
};

struct PartParameter {
    int address;   // the low address: 08 pp aa, 3n rr aa
    int min, max;  // as the view holds the value
    int initial;
    std::string_view caption;
    PartDisplay display;
};

// Multi Part: F0 43 10 4C 08 pp aa dd F7, part pp 0-15.
inline constexpr std::array MultiPartParameters{
    PartParameter{0x01, 0, 127, 0, "BANK MSB", PartDisplay::Plain},
    PartParameter{0x02, 0, 127, 0, "BANK LSB", PartDisplay::Plain},
    PartParameter{0x03, 0, 127, 0, "PROGRAM", PartDisplay::Program},
    PartParameter{0x04, 0, 16, 0, "RCV CH", PartDisplay::Channel},
    PartParameter{0x05, 0, 1, 1, "MONO/POLY", PartDisplay::MonoPoly},
    PartParameter{0x07, 0, 3, 0, "PART MODE", PartDisplay::PartMode},
    PartParameter{0x08, 0x28, 0x58, 0x40, "NOTE SHIFT", PartDisplay::Semitones},
    PartParameter{0x09, 0, 255, 128, "DETUNE", PartDisplay::Detune},
    PartParameter{0x0B, 0, 127, 100, "VOLUME", PartDisplay::Plain},
    PartParameter{0x0C, 0, 127, 64, "VEL DEPTH", PartDisplay::Plain},
    PartParameter{0x0D, 0, 127, 64, "VEL OFFSET", PartDisplay::Plain},
    PartParameter{0x0E, 0, 127, 64, "PAN", PartDisplay::Pan},
    PartParameter{0x0F, 0, 127, 0, "NOTE LOW", PartDisplay::Note},
    PartParameter{0x10, 0, 127, 127, "NOTE HIGH", PartDisplay::Note},
    PartParameter{0x11, 0, 127, 127, "DRY LEVEL", PartDisplay::Plain},
    PartParameter{0x12, 0, 127, 0, "CHORUS", PartDisplay::Plain},
    PartParameter{0x13, 0, 127, 40, "REVERB", PartDisplay::Plain},
    PartParameter{0x14, 0, 127, 0, "VARIATION", PartDisplay::Plain},
    PartParameter{0x15, 0, 127, 64, "VIB RATE", PartDisplay::Offset},
    PartParameter{0x16, 0, 127, 64, "VIB DEPTH", PartDisplay::Offset},
    PartParameter{0x17, 0, 127, 64, "VIB DELAY", PartDisplay::Offset},
    PartParameter{0x18, 0, 127, 64, "CUTOFF", PartDisplay::Offset},
    PartParameter{0x19, 0, 127, 64, "RESONANCE", PartDisplay::Offset},
    PartParameter{0x1A, 0, 127, 64, "ATTACK", PartDisplay::Offset},
    PartParameter{0x1B, 0, 127, 64, "DECAY", PartDisplay::Offset},
    PartParameter{0x1C, 0, 127, 64, "RELEASE", PartDisplay::Offset},
};

// Drum Setup: F0 43 10 4C 3n rr aa dd F7, setup n 0-1, drum note rr 13-91.
// The module starts a setup from its drum kit, whose values differ by note;
// the initial values here are the usual ones.
inline constexpr std::array DrumSetupParameters{
    PartParameter{0x00, 0, 127, 64, "PITCH", PartDisplay::Semitones},
    PartParameter{0x01, 0, 127, 64, "FINE", PartDisplay::Cents},
    PartParameter{0x02, 0, 127, 127, "LEVEL", PartDisplay::Plain},
    PartParameter{0x03, 0, 127, 0, "ALT GROUP", PartDisplay::AlternateGroup},
    PartParameter{0x04, 0, 127, 64, "PAN", PartDisplay::Pan},
    PartParameter{0x05, 0, 127, 127, "REVERB", PartDisplay::Plain},
    PartParameter{0x06, 0, 127, 127, "CHORUS", PartDisplay::Plain},
    PartParameter{0x07, 0, 127, 127, "VARIATION", PartDisplay::Plain},
    PartParameter{0x08, 0, 1, 0, "KEY ASSIGN", PartDisplay::KeyAssign},
    PartParameter{0x09, 0, 1, 0, "RCV OFF", PartDisplay::OnOff},
    PartParameter{0x0A, 0, 1, 1, "RCV ON", PartDisplay::OnOff},
    PartParameter{0x0B, 0, 127, 64, "CUTOFF", PartDisplay::Offset},
    PartParameter{0x0C, 0, 127, 64, "RESONANCE", PartDisplay::Offset},
    PartParameter{0x0D, 0, 127, 64, "ATTACK", PartDisplay::Offset},
    PartParameter{0x0E, 0, 127, 64, "DECAY1", PartDisplay::Offset},
    PartParameter{0x0F, 0, 127, 64, "DECAY2", PartDisplay::Offset},
};

inline constexpr int DrumSetups = 2;
inline constexpr int FirstDrumNote = 13, LastDrumNote = 91;
inline constexpr int DrumNotes = LastDrumNote - FirstDrumNote + 1;

// The value a part starts with after XG System On: part 10 plays the drum kit.
int initialPartValue(const PartParameter& parameter, int part);

// The parameter change F0 43 10 4C high mid address data.. F7 that sets `value`.
Bytes parameterChange(int high, int mid, const PartParameter& parameter, int value);
// The value of a change's data bytes; nothing when they are not one this parameter holds.
std::optional<int> valueOfData(const PartParameter& parameter, const std::uint8_t* data, std::size_t count);

std::string partValueText(PartDisplay display, int value);

// The drum's name in the XG standard kit ("Bass Drum H"), or "" where the kit has none.
std::string_view drumName(int note);

}  // namespace velto
