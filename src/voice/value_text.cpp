#include "voice/value_text.h"

#include <array>
#include <cstdlib>

namespace velto {

namespace {

constexpr int Centre = 64;

std::string signedText(int offset) { return (offset > 0 ? "+" : "") + std::to_string(offset); }

// "+1 semitone", "-12 semitones"
std::string counted(int offset, const char* unit) {
    return signedText(offset) + " " + unit + (std::abs(offset) == 1 ? "" : "s");
}

// A balance between two sides around the centre, the amount written inside
// the marks of its side: "L63" / "C" / "R63", "D63>W" / "D=W" / "D<W63".
struct Balance {
    const char* leftBefore;
    const char* leftAfter;
    const char* centre;
    const char* rightBefore;
};
constexpr Balance PanSides{"L", "", "C", "R"};
constexpr Balance DryWetSides{"D", ">W", "D=W", "D<W"};
constexpr Balance EarlyReverbSides{"E", ">R", "E=R", "E<R"};

std::string balance(int offset, const Balance& sides) {
    if (offset < 0) return sides.leftBefore + std::to_string(-offset) + sides.leftAfter;
    return offset == 0 ? sides.centre : sides.rightBefore + std::to_string(offset);
}

// Note numbers are 0-127, so the octave starts at -2.
std::string noteName(int note) {
    static constexpr std::array<const char*, 12> Names{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return Names[note % 12] + std::to_string(note / 12 - 2);
}

std::string tenthsOfMs(int value) { return std::to_string(value / 10) + "." + std::to_string(value % 10) + " ms"; }

}  // namespace

std::string valueText(Display display, int value) {
    const int offset = value - Centre;
    switch (display) {
        case Display::Plain: return std::to_string(value);
        case Display::Offset: return signedText(offset);
        case Display::Semitones: return counted(offset, "semitone");
        case Display::Cents: return counted(offset, "cent");
        case Display::Decibels: return signedText(offset) + " dB";
        case Display::Pan: return balance(offset, PanSides);
        case Display::ElementPan: return balance((value - 7) * 9, PanSides);
        case Display::Note: return noteName(value);
        case Display::TenthsMs: return tenthsOfMs(value);
        case Display::DryWet: return balance(offset, DryWetSides);
        case Display::EarlyReverb: return balance(offset, EarlyReverbSides);
        case Display::PhaseDegrees: return signedText(offset * 3) + "\u00B0";
        case Display::LfoWave: {
            static constexpr std::array<const char*, 3> Waves{"Saw", "Triangle", "S+H"};
            return value >= 0 && value < int(Waves.size()) ? Waves[value] : std::to_string(value);
        }
    }
    return std::to_string(value);
}

}  // namespace velto
