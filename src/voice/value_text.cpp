#include "voice/value_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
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

// The XG effect data tables (the Yamaha XG effect parameter lists' "table"
// columns): the value a byte stands for, in the unit the table is in.

// A number with `decimals` places and its unit: "0.3 s", "39.7 Hz".
std::string decimal(double number, int decimals, const char* unit) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f %s", decimals, number, unit);
    return text;
}

template <std::size_t N>
double entry(const std::array<double, N>& table, int value) {
    return table[std::clamp(value, 0, int(N) - 1)];
}

// Reverb time: 0.3 s to 5.0 s by 0.1 s, to 10 s by 0.5 s, to 20 s by 1 s, then 25 and 30 s.
double reverbSeconds(int value) {
    const int v = std::clamp(value, 0, 69);
    if (v <= 47) return 0.3 + 0.1 * v;
    if (v <= 57) return 5.0 + 0.5 * (v - 47);
    if (v <= 67) return 10.0 + (v - 57);
    return v == 68 ? 25 : 30;
}

// Delay time: 0.1 ms to 200.0 ms in 127 equal steps, to a tenth of a millisecond.
double delayMs(int value) { return 0.1 + std::clamp(value, 0, 127) * 199.9 / 127; }

// Modulation delay offset: 0.0 ms to 10.0 ms by 0.1 ms, then the wider steps to 50 ms.
constexpr std::array<double, 27> ModDelayTail{11.1, 12.2, 13.3, 14.4, 15.5, 17.1, 18.6, 20.2, 21.8,
                                              23.3, 24.9, 26.5, 28.0, 29.6, 31.2, 32.8, 34.3, 35.9,
                                              37.5, 39.0, 40.6, 42.2, 43.7, 45.3, 46.9, 48.4, 50.0};
double modDelayMs(int value) {
    const int v = std::clamp(value, 0, 127);
    return v <= 100 ? 0.1 * v : ModDelayTail[v - 101];
}

constexpr std::array<double, 128> LfoHz{
    0.00, 0.04, 0.08, 0.13, 0.17, 0.21, 0.25, 0.29, 0.34, 0.38, 0.42, 0.46, 0.51, 0.55, 0.59, 0.63, 0.67, 0.72, 0.76,
    0.80, 0.84, 0.88, 0.93, 0.97, 1.01, 1.05, 1.09, 1.14, 1.18, 1.22, 1.26, 1.30, 1.35, 1.39, 1.43, 1.47, 1.51, 1.56,
    1.60, 1.64, 1.68, 1.72, 1.77, 1.81, 1.85, 1.89, 1.94, 1.98, 2.02, 2.06, 2.10, 2.15, 2.19, 2.23, 2.27, 2.31, 2.36,
    2.40, 2.44, 2.48, 2.52, 2.57, 2.61, 2.65, 2.69, 2.78, 2.86, 2.94, 3.03, 3.11, 3.20, 3.28, 3.37, 3.45, 3.53, 3.62,
    3.70, 3.87, 4.04, 4.21, 4.37, 4.54, 4.71, 4.88, 5.05, 5.22, 5.38, 5.55, 5.72, 6.06, 6.39, 6.73, 7.07, 7.40, 7.74,
    8.08, 8.41, 8.75, 9.08, 9.42, 9.76, 10.1, 10.8, 11.4, 12.1, 12.8, 13.5, 14.1, 14.8, 15.5, 16.2, 16.8, 17.5, 18.2,
    19.5, 20.9, 22.2, 23.6, 24.9, 26.2, 27.6, 28.9, 30.3, 31.6, 33.0, 34.3, 37.0, 39.7,
};

constexpr std::array<double, 61> EqHz{
    20,   22,   25,   28,   32,   36,   40,    45,    50,    56,    63,    70,    80,    90,   100,  110,
    125,  140,  160,  180,  200,  225,  250,   280,   315,   355,   400,   450,   500,   560,  630,  700,
    800,  900,  1000, 1100, 1200, 1400, 1600,  1800,  2000,  2200,  2500,  2800,  3200,  3600, 4000, 4500,
    5000, 5600, 6300, 7000, 8000, 9000, 10000, 11000, 12000, 14000, 16000, 18000, 20000,
};
constexpr int HighPassThru = 0, LowPassThru = 60;

std::string hertz(double hz) { return hz < 1000 ? decimal(hz, 0, "Hz") : decimal(hz / 1000, 1, "kHz"); }
std::string lfoHertz(double hz) { return decimal(hz, hz < 10 ? 2 : 1, "Hz"); }

}  // namespace

std::string valueText(Display display, int value) {
    // Around 64 a byte runs 1-127, -63 to +63; 0 reads as the module takes it, as -63.
    const int offset = std::clamp(value - Centre, -63, 63);
    switch (display) {
        case Display::Plain: return std::to_string(value);
        case Display::Offset: return signedText(offset);
        case Display::Semitones: return counted(offset, "semitone");
        case Display::Cents: return counted(offset, "cent");
        case Display::EqGain: return signedText(std::clamp(offset, -12, 12)) + " dB";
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
        case Display::ReverbTime: return decimal(reverbSeconds(value), 1, "s");
        case Display::DelayTime: return decimal(delayMs(value), 1, "ms");
        case Display::ModDelay: return decimal(modDelayMs(value), 1, "ms");
        case Display::LfoFrequency: return lfoHertz(entry(LfoHz, value));
        case Display::EqFrequency: return hertz(entry(EqHz, value));
        case Display::HighPass: return value <= HighPassThru ? "Thru" : hertz(entry(EqHz, value));
        case Display::LowPass: return value >= LowPassThru ? "Thru" : hertz(entry(EqHz, value));
    }
    return std::to_string(value);
}

}  // namespace velto
