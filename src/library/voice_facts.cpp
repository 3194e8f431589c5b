/*
 * Works out what a voice's raw image says of it: the name from its leading bytes, the waves from a
 * bank and an index byte per element, and the category from words in the wave names. voiceFacts
 * leads: the element switch decides which waves are read, and their names then go through the word
 * table. Bytes after the name are fetched through byteAt, so a short image gives zeros and is not
 * read past its end. Nothing is kept between calls.
 */
#include "library/voice_facts.h"

#include <algorithm>

#include "voice/address_map.h"
#include "voice/wave_lists.h"

namespace velto {

namespace {

constexpr int ElementSwitchAddress = 0x0B;
constexpr int BothElements = 3;
// The addresses from here on are the first element's; the second element's lie ElementSize further
// on.
constexpr int WaveBankAddress = 0x3D;
constexpr int WaveIndexAddress = 0x3E;
constexpr int AmpAttackAddress = 0x84;
constexpr int SlowAttack = 40;  // an attack rate at or below this swells in: a pad

// Upper and lower case count in the match: "Contrabass" does not hold "Bass", so it passes that
// rule and reaches its own, strings. A blank at a word's end has to be in the name too.
struct WaveWord {
    std::string_view word;  // found anywhere in the wave's name
    std::string_view category;
};

// First word found wins, so the narrower words stand before the wider ones
// ("Steel Drum" before "Drum", "Harpsichord" before "Harp", "Bass Drum" before "Bass").
constexpr WaveWord WaveWords[] = {
    {"Steel Drum", "chromatic percussion"},
    {"Kit", "drums"},
    {"Drum", "drums"},
    {"Snare", "drums"},
    {"Tom", "drums"},
    {"BD ", "drums"},
    {"SD ", "drums"},
    {"Cymbal", "drums"},
    {"Cynbal", "drums"},
    {"Clave", "drums"},
    {"Cowbell", "drums"},
    {"Woodblock", "drums"},
    {"Triangle", "drums"},
    {"Conga", "drums"},
    {"Brush", "drums"},
    {"Metronome", "drums"},
    {"Piano", "piano"},
    {"Electric Grand", "piano"},
    {"Harpsichord", "piano"},
    {"Clavinet", "piano"},
    {"Glockenspiel", "chromatic percussion"},
    {"Marimba", "chromatic percussion"},
    {"Vibes", "chromatic percussion"},
    {"Xylo", "chromatic percussion"},
    {"Bell", "chromatic percussion"},
    {"Dulcimer", "chromatic percussion"},
    {"limba", "chromatic percussion"},
    {"Chimes", "chromatic percussion"},
    {"Organ", "organ"},
    {"B3 Leslie", "organ"},
    {"Accordion", "organ"},
    {"Melodica", "organ"},
    {"Guitar", "guitar"},
    {"Banjo", "guitar"},
    {"Sitar", "guitar"},
    {"Koto", "guitar"},
    {"Shamisen", "guitar"},
    {"Ethnic", "guitar"},
    {"Bass", "bass"},
    {"Violin", "strings"},
    {"Viola", "strings"},
    {"Cello", "strings"},
    {"Contrabass", "strings"},
    {"String", "strings"},
    {"Pizzicato", "strings"},
    {"Harp", "strings"},
    {"Timpani", "strings"},
    {"Choir", "ensemble"},
    {"Ooh", "ensemble"},
    {"Orchestral Hit", "ensemble"},
    {"Trumpet", "brass"},
    {"Horn", "brass"},
    {"Brass", "brass"},
    {"Sax", "reed"},
    {"Clarinet", "reed"},
    {"Flute", "pipe"},
    {"Picolo", "pipe"},
    {"Recorder", "pipe"},
    {"Shakahachi", "pipe"},
    {"Bottle", "pipe"},
    {"Calliope", "lead"},
    {"Lead", "lead"},
    {"Saw", "lead"},
    {"Square", "lead"},
    {"Pulse", "lead"},
    {"Synth", "lead"},
    {"Digital", "lead"},
    {"Sine", "lead"},
    {"Noise", "effects"},
    {"Applause", "effects"},
    {"Bird", "effects"},
    {"Underwater", "effects"},
    {"Car", "effects"},
    {"Dog", "effects"},
    {"Door", "effects"},
    {"Footstep", "effects"},
    {"Horse", "effects"},
    {"Squeeks", "effects"},
    {"Gun", "effects"},
    {"Helicopter", "effects"},
    {"Heartbeat", "effects"},
    {"Laugh", "effects"},
    {"Punch", "effects"},
    {"Scream", "effects"},
    {"Water", "effects"},
    {"Surf", "effects"},
    {"Telephone", "effects"},
    {"Thunder", "effects"},
    {"Train", "effects"},
    {"Wind", "effects"},
    {"Click", "effects"},
    {"Scratchin", "effects"},
    {"Mayhem", "effects"},
    {"Buzzin", "effects"},
};

std::string nameOf(std::span<const std::uint8_t> image) {
    std::string name(image.begin(), image.begin() + std::min<std::size_t>(NameSize, image.size()));
    // Bytes from 0x80 up are caught whether char is signed (they fall below ' ') or not (they lie
    // above '~').
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c < ' ' || c > '~'; }, '?');
    // For a name of blanks alone the search gives npos, and npos + 1 is 0, so the whole name is
    // erased.
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

int byteAt(std::span<const std::uint8_t> image, int address) {
    return std::size_t(address) < image.size() ? image[std::size_t(address)] : 0;
}

// The remainder keeps any index byte below WavesPerBank, so a damaged image still gets a wave
// name.
std::string waveOf(std::span<const std::uint8_t> image, int element) {
    const int offset = element * ElementSize;
    const auto name = waves::forBank(
        byteAt(image, WaveBankAddress + offset))[byteAt(image, WaveIndexAddress + offset) % WavesPerBank];
    return std::string(name.substr(0, name.find_last_not_of(' ') + 1));
}

std::string_view categoryOfWave(std::string_view wave) {
    for (const WaveWord& rule : WaveWords)
        if (wave.find(rule.word) != std::string_view::npos) return rule.category;
    return {};
}

}  // namespace

VoiceFacts voiceFacts(std::span<const std::uint8_t> image) {
    VoiceFacts facts;
    facts.name = nameOf(image);
    const int switched = byteAt(image, ElementSwitchAddress);
    facts.elements = switched == BothElements ? 2 : 1;
    // 3 switches both elements on and 2 the second alone; every other value, 0 included, counts as
    // the first alone, so at least one wave is named.
    const bool first = switched != 2, second = switched == 2 || switched == BothElements;
    if (first) facts.wave1 = waveOf(image, 0);
    if (second) facts.wave2 = waveOf(image, 1);
    const int sounding = first ? 0 : 1;
    std::string_view category = categoryOfWave(first ? facts.wave1 : facts.wave2);
    // With both elements on, the second wave is asked only when the first one's name holds no
    // known word.
    if (category.empty() && first && second) category = categoryOfWave(facts.wave2);
    // No word in the table gives "pad"; it comes from here alone. An attack of 40 turns a lead
    // into a pad, 41 leaves it a lead.
    if (category == "lead" && byteAt(image, AmpAttackAddress + sounding * ElementSize) <= SlowAttack) category = "pad";
    facts.category = std::string(category);
    return facts;
}

}  // namespace velto
