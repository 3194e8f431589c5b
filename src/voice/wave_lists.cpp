/*
 * Holds the two constant tables of wave names and hands them out by bank number or as a changed
 * start-up copy. The tables live for the whole program, so forBank can return a reference to one,
 * while startup returns its own array by value. The position in a table is the wave number, so the
 * order of the entries is the data: an entry added or dropped in the middle renumbers all that
 * follow. Including the header matters here, as its extern declarations give these constexpr
 * arrays external linkage.
 */
#include "voice/wave_lists.h"

namespace velto::waves {

// The number at the end of a row is the position of the first of the four names ending there, not
// of the name beside it: "Snare Rock" is marked 4 but stands at 7, and "Metronome Click" is at 4.
// Names can't serve as keys: "Analog Clave" stands at 28, 30 and 31, so a search by name would
// find just the first. The blank ending "SD Rock M " at 9 is part of the name and must survive an
// edit.
constexpr WaveList bank0 = {
    "Sine",
    "Standard Kit",
    "Drum Loop",
    "Standard Kit",  // 0
    "Metronome Click",
    "Snare L",
    "Snare M",
    "Snare Rock",  // 4
    "Electro Snare",
    "SD Rock M ",
    "SD Rock H",
    "Brush Slap",  // 8
    "Room Tom 2",
    "Room Tom 1",
    "Room Tom 3",
    "Room Tom 4",  // 12
    "Electro Tom",
    "Analog Conga",
    "Bass Drum L",
    "BD Rock",  // 16
    "BD Electro",
    "Analog Tom",
    "Timpani",
    "Woodblock",  // 20
    "Crash Cymbal",
    "Chinese Cymbal",
    "Ride Cymbal",
    "Splash Cynbal",  // 24
    "Analog Clave",
    "Crash Cymbal 2",
    "Analog Clave",
    "Analog Clave",  // 28
    "Cowbell",
    "Claves",
    "Woodblock",
    "Tom",  // 32
    "Triangle",
    "Piano 1",
    "Piano 2",
    "Piano 3",  // 36
    "Acoustic Guitar",
    "Fretless Bass",
    "Pick Bass",
    "Slap Bass",  // 40
    "Slap Bass 2",
    "Slap Bass 3",
    "Acoustic Bass",
    "Trumpet",  // 44
    "Muted Trumpet",
    "Bright Trumpet",
    "Mellow Trumpet",
    "French Horn",  // 48
    "Brass Section",
    "Choir Aah",
    "Voice Ooh",
    "E.Piano",  // 52
    "Hard E.Piano",
    "Banjo",
    "Harpsichord/Piccolo",
    "Harpsichord",  // 56
    "Accordion",
    "Harp",
    "Kalimba",
    "Shamisen",  // 60
    "Calliope",
    "Sine Wave",
    "Shakahachi",
    "Koto",  // 64
    "Sine Wave",
    "Ethnic 5th",
    "Sitar",
    "Steel Guitar",  // 68
    "12Str Guitar",
    "Jazz Guitar",
    "Clean Guitar",
    "Mute Guitar",  // 72
    "Overdriven Guitar",
    "Distorted Guitar",
    "Dist Guitar Harmonic",
    "Low String",  // 76
    "Gamelimba",
    "Clavinet",
    "Dulcimer",
    "Drawbar Organ",  // 80
    "Perc Organ",
    "Rock Organ",
    "Church Organ",
    "Reed Organ",  // 84
    "Violin",
    "Violin",
    "Viola",
    "Cello",  // 88
    "Strings 1",
    "Pizzicato",
    "Square Lead",
    "Saw Lead",  // 92
    "Sine Wave",
    "Fat Synth",
    "Moog Bass",
    "Moog Brass",  // 96
    "Sine Wave",
    "Sine Wave",
    "Fat Saw",
    "Sine Wave",  // 100
    "Harp 2",
    "Glockenspiel",
    "Marimba",
    "Steel Drum",  // 104
    "Timpani",
    "Metalimba",
    "Tubular Bell",
    "Vibes",  // 108
    "Xylophone",
    "Dulcimer",
    "Clarinet",
    "Dulcimer 2",  // 112
    "Contrabass",
    "Picolo",
    "Flute",
    "Recorder",  // 116
    "Sax 1",
    "Sax 2",
    "Sine Wave",
    "Sax 3",  // 120
    "Applause",
    "Bird",
    "Bottle",
    "Bottles",  // 124
};

// Numbered like bank0, but a name shared by both banks need not share its position: "Sax 1" is 120
// there and 48 here. Repeated fillers hold their places too: dropping the "No Wave" at 125 would
// move "NoiseLoop" from 126 to 125 and leave position 127 empty, which the assertion below
// rejects.
constexpr WaveList bank1 = {
    "Click",
    "Underwater",
    "Racing Car",
    "Car Crash",  // 0
    "Car Start",
    "Dog Bark",
    "Door Slam",
    "Door Creak",  // 4
    "Footstep",
    "Horse Steps ",
    "Brush Slap",
    "Squeeks",  // 8
    "Gunshot",
    "Helicopter",
    "Heartbeat",
    "Click",  // 12
    "Laugh",
    "Machine Gun",
    "Click",
    "White Noise",  // 16
    "Orchestral Hit",
    "Punch",
    "Noise",
    "Scream",  // 20
    "Running Water",
    "Surf",
    "Telephone Tone",
    "Telephone Ring",  // 24
    "Thunder",
    "Car Skids",
    "Train",
    "Wind",  // 28
    "Sine Wave",
    "Sine Wave",
    "Telephone 2",
    "Chimes",  // 32
    "Sine Wave",
    "Sine Wave",
    "Sine Wave",
    "Sine Wave",  // 36
    "Sine Wave",
    "Sine Wave",
    "Sine Wave",
    "Sine Wave",  // 40
    "Electric Grand",
    "Sine Wave",
    "Sine Wave",
    "Sine Wave",  // 44
    "Sax 1",
    "Sax 2",
    "Sine Wave",
    "Dirty Sax",  // 48
    "StringOrgan",
    "Sine Wave",
    "Thin Sax",
    "Thin Sax2",  // 52
    "Fruity Sax",
    "Sine Wave",
    "Sine Wave",
    "Sine Wave",  // 56
    "Melodica",
    "Bells",
    "Harpsichord",
    "Xylo Loop",  // 60
    "Sine Wave",
    "Sine Wave",
    "Sine Wave",
    "Sine Wave",  // 64
    "SawSine2oct",
    "PulseSine1oct",
    "Thin Synth",
    "Digital Square",  // 68
    "Digi Pulse10%",
    "Digi Pulse25%",
    "Cheese Organ",
    "Electric Piano",  // 72
    "Organ Harmonics",
    "Organ Harmonics2",
    "Organ Harmonics3",
    "Organ Harmonics4",  // 76
    "Pulse Wave1",
    "Pulse Wave2",
    "Pulse Wave3",
    "Pulse Wave4",  // 80
    "Pulse Wave5",
    "Saw Wave1",
    "Saw Wave2",
    "Digital Wave1",  // 84
    "Digital Wave2",
    "Digital Wave3",
    "Digital Wave4",
    "Digital Wave5",  // 88
    "Digital Wave6",
    "Digital Wave7",
    "Digital Wave8",
    "Digital Wave9",  // 92
    "Organ Wave1",
    "Organ Wave2",
    "Digital Wave10",
    "Digital Wave11",  // 96
    "Digital Wave12",
    "Digital Wave13",
    "Strings 1",
    "Strings 2",  // 100
    "Sine Wave",
    "Sine Wave",
    "Sine Wave",
    "Sine Wave",  // 104
    "Vocal Ooh",
    "B3 Leslie",
    "Sine Wave",
    "Sine Wave",  // 108
    "Perc Organ",
    "Accordion",
    "Dist Guitar Harmonic",
    "Blown Bottle",  // 112
    "Sine Wave",
    "Scratchin",
    "Mayhem",
    "Sine Wave",  // 116
    "Std Kit",
    "Buzzin",
    "Buzzin",
    "No Wave",  // 120
    "No Wave",
    "No Wave",
    "NoiseLoop",
    "No Wave",  // 124
};

// A list one name short would end in an empty entry.
static_assert(!bank0.back().empty() && !bank1.back().empty());

// No range check is needed: 0, 2 and -1 all give bank0.
const WaveList& forBank(int bank) { return bank == 1 ? bank1 : bank0; }

WaveList startup() {
    // A copy, so the change below leaves bank0 alone. Only the views are copied; the literals they
    // point to outlive any list.
    WaveList list = bank0;
    // In bank0 both 88 and 89 read "Violin"; only this list tells them apart.
    list[89] = "Violin 2";
    return list;
}

}  // namespace velto::waves
