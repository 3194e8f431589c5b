/*
 * Converts a part or drum parameter between the three forms it takes: the number the view holds,
 * the data bytes of an XG parameter change, and the text a musician reads. The PartParameter row
 * passed in steers this by its display kind; only Channel and Detune travel as bytes that differ
 * from the held value. parameterChange encodes what valueOfData decodes, so a change to one
 * encoding belongs in both. No state is kept between calls.
 */
#include "module/part_parameters.h"

#include <cstdio>
#include <iterator>

#include "midi/messages.h"
#include "voice/value_text.h"

namespace velto {

namespace {

constexpr int DrumPart = 9;     // part 10
constexpr int ChannelOff = 16;  // the view's value for "OFF"
// Takes the place of 16 on the wire, while the view's range runs from 0 to 16 without a gap.
constexpr int NoChannel = 0x7F;

// Names stand in value order from 0. A value beyond them reads as its number: choice({"MONO",
// "POLY"}, 2) gives "2".
std::string choice(std::initializer_list<const char*> names, int value) {
    return value >= 0 && value < int(names.size()) ? names.begin()[value] : std::to_string(value);
}

// The plus sign is printed for zero too: 128 gives "+0.0 Hz", 0 gives "-12.8 Hz" and 255 gives
// "+12.7 Hz".
std::string detuneText(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%+.1f Hz", (value - 128) / 10.0);
    return text;
}

// The XG standard kit, notes 13 to 84; the notes above it are silent.
constexpr std::string_view StandardKit[]{
    "Surdo Mute",      "Surdo Open",     "Hi Q",          "Whip Slap",       "Scratch Push",
    "Scratch Pull",    "Finger Snap",    "Click Noise",   "Metronome Click", "Metronome Bell",
    "Seq Click L",     "Seq Click H",    "Brush Tap",     "Brush Swirl L",   "Brush Slap",
    "Brush Swirl H",   "Snare Roll",     "Castanet",      "Snare L",         "Sticks",
    "Bass Drum L",     "Open Rim Shot",  "Bass Drum M",   "Bass Drum H",     "Side Stick",
    "Snare M",         "Hand Clap",      "Snare H",       "Floor Tom L",     "Hi-Hat Closed",
    "Floor Tom H",     "Hi-Hat Pedal",   "Low Tom",       "Hi-Hat Open",     "Mid Tom L",
    "Mid Tom H",       "Crash Cymbal 1", "High Tom",      "Ride Cymbal 1",   "Chinese Cymbal",
    "Ride Cymbal Cup", "Tambourine",     "Splash Cymbal", "Cowbell",         "Crash Cymbal 2",
    "Vibraslap",       "Ride Cymbal 2",  "Bongo H",       "Bongo L",         "Conga H Mute",
    "Conga H Open",    "Conga L",        "Timbale H",     "Timbale L",       "Agogo H",
    "Agogo L",         "Cabasa",         "Maracas",       "Samba Whistle H", "Samba Whistle L",
    "Guiro Short",     "Guiro Long",     "Claves",        "Wood Block H",    "Wood Block L",
    "Cuica Mute",      "Cuica Open",     "Triangle Mute", "Triangle Open",   "Shaker",
    "Jingle Bell",     "Bell Tree",
};
// drumName finds a name by its position, so one name lost or added would shift all those after it.
// Notes 13 to 84 need exactly 72.
static_assert(std::size(StandardKit) == 84 - FirstDrumNote + 1);

}  // namespace

// Goes by the address alone, so it suits Multi Part rows only: Drum Setup rows also use 01, 04 and
// 07. Parts count from 0.
int initialPartValue(const PartParameter& parameter, int part) {
    switch (parameter.address) {
        case 0x01: return part == DrumPart ? 127 : 0;  // bank MSB 127: the drum kits
        case 0x04: return part;                        // each part hears its own channel
        case 0x07: return part == DrumPart ? 2 : 0;    // DRUMS1
        default: return parameter.initial;
    }
}

Bytes parameterChange(int high, int mid, const PartParameter& parameter, int value) {
    const int low = parameter.address;
    switch (parameter.display) {
        case PartDisplay::Channel: return msg::xgParameter(high, mid, low, {value == ChannelOff ? NoChannel : value});
        // High nibble first: 200 is C8 in hex and goes out as 0C 08.
        case PartDisplay::Detune: return msg::xgParameter(high, mid, low, {value >> 4, value & 0x0F});
        default: return msg::xgParameter(high, mid, low, {value});
    }
}

std::optional<int> valueOfData(const PartParameter& parameter, const std::uint8_t* data, std::size_t count) {
    int value = 0;
    if (parameter.display == PartDisplay::Detune) {
        // The count is tested before a byte is read, so a short message is never read past its
        // end.
        if (count != 2 || data[0] > 0x0F || data[1] > 0x0F) return std::nullopt;
        value = data[0] << 4 | data[1];
    } else {
        if (count != 1) return std::nullopt;
        value = data[0];
        // Has to come before the range check: 7F is 127, which the channel's maximum of 16 would
        // refuse.
        if (parameter.display == PartDisplay::Channel && value == NoChannel) value = ChannelOff;
    }
    // Data out of range is refused, not clamped: a PART MODE of 4 gives nothing.
    if (value < parameter.min || value > parameter.max) return std::nullopt;
    return value;
}

std::string partValueText(PartDisplay display, int value) {
    switch (display) {
        case PartDisplay::Plain: return valueText(Display::Plain, value);
        case PartDisplay::Offset: return valueText(Display::Offset, value);
        case PartDisplay::Semitones: return valueText(Display::Semitones, value);
        case PartDisplay::Cents: return valueText(Display::Cents, value);
        case PartDisplay::Pan: return value == 0 ? "RND" : valueText(Display::Pan, value);
        case PartDisplay::Note: return valueText(Display::Note, value);
        case PartDisplay::Program: return std::to_string(value + 1);
        case PartDisplay::Channel: return value == ChannelOff ? "OFF" : "A" + std::to_string(value + 1);
        case PartDisplay::Detune: return detuneText(value);
        case PartDisplay::MonoPoly: return choice({"MONO", "POLY"}, value);
        case PartDisplay::PartMode: return choice({"NORMAL", "DRUM", "DRUMS1", "DRUMS2"}, value);
        case PartDisplay::KeyAssign: return choice({"SINGLE", "MULTI"}, value);
        case PartDisplay::OnOff: return choice({"OFF", "ON"}, value);
        case PartDisplay::AlternateGroup: return value == 0 ? "OFF" : std::to_string(value);
    }
    return std::to_string(value);
}

// Note 35 has index 22, "Bass Drum M". Notes 85 to 91 can be edited in a drum setup but get an
// empty name.
std::string_view drumName(int note) {
    const int index = note - FirstDrumNote;
    return index >= 0 && index < int(std::size(StandardKit)) ? StandardKit[index] : std::string_view{};
}

}  // namespace velto
