/*
 * Turns an effect type chosen from a block's list into the message that selects it and into the
 * captions and knob bounds its panel should show. The type rows name a layout, the layout tables
 * describe parameters by number, and the grids tie those numbers to knobs, addresses and caption
 * labels. Choosing a type finds its row, resolves its layout over any base layout, then walks the
 * block's grid to pair each knob with its parameter. Value texts go the other way, from a knob and
 * the caption over it back to the layout row. The tables are constant and nothing is remembered
 * between calls, so results depend only on the arguments.
 */
#include "effects/catalogue.h"

#include <algorithm>
#include <stdexcept>

#include "midi/messages.h"

namespace velto::effects {

namespace {

using L = Layout;

// A row's position is the list index callers pass in, so inserting or moving a row changes what an
// index selects. The array size is written out: an extra row fails to compile, but a missing one
// leaves a blank entry at the end. "No Effect" has the Reverb layout here, so choosing it still
// sets the captions.
constexpr std::array<EffectType, 12> ReverbTypes{{
    {"No Effect", 0x00, 0x00, L::Reverb},
    {"Hall1", 0x01, 0x00, L::Reverb},
    {"Hall2", 0x01, 0x01, L::Reverb},
    {"Room1", 0x02, 0x00, L::Reverb},
    {"Room2", 0x02, 0x01, L::Reverb},
    {"Room3", 0x02, 0x02, L::Reverb},
    {"Stage1", 0x03, 0x00, L::Reverb},
    {"Stage2", 0x03, 0x01, L::Reverb},
    {"Plate", 0x04, 0x00, L::Reverb},
    {"White Room", 0x10, 0x00, L::RoomGeometry},
    {"Tunnel", 0x11, 0x00, L::RoomGeometry},
    {"Basement", 0x13, 0x00, L::RoomGeometry},
}};

constexpr std::array<EffectType, 12> ChorusTypes{{
    {"No Effect", 0x00, 0x00, L::Chorus},
    {"Chorus1", 0x41, 0x00, L::Chorus},
    {"Chorus2", 0x41, 0x01, L::Chorus},
    {"Chorus3", 0x41, 0x02, L::Chorus},
    {"Chorus4", 0x41, 0x08, L::Chorus},
    {"Celeste1", 0x42, 0x00, L::Chorus},
    {"Celeste2", 0x42, 0x01, L::Chorus},
    {"Celeste3", 0x42, 0x02, L::Chorus},
    {"Celeste4", 0x42, 0x08, L::Chorus},
    {"Flanger1", 0x43, 0x00, L::Flanger},
    {"Flanger2", 0x43, 0x01, L::Flanger},
    {"Flanger3", 0x43, 0x08, L::Flanger},
}};

// Rows follow list order, not code order: Thru is last although its MSB 0x40 is below Chorus1's
// 0x41. "No Effect" and Thru have layout None, so they leave the panel as the previous type set
// it. Types may share a layout and differ only in code, as Distortion and OverDrive do.
constexpr std::array<EffectType, 44> VariationTypes{{
    {"No Effect", 0x00, 0x00, L::None},
    {"Hall1", 0x01, 0x00, L::Reverb},
    {"Hall2", 0x01, 0x01, L::Reverb},
    {"Room1", 0x02, 0x00, L::Reverb},
    {"Room2", 0x02, 0x01, L::Reverb},
    {"Room3", 0x02, 0x02, L::Reverb},
    {"Stage1", 0x03, 0x00, L::Reverb},
    {"Stage2", 0x03, 0x01, L::Reverb},
    {"Plate", 0x04, 0x00, L::Reverb},
    {"Delay LCR", 0x05, 0x00, L::DelayLcr},
    {"Delay LR", 0x06, 0x00, L::DelayLr},
    {"Echo", 0x07, 0x00, L::Echo},
    {"Cross Delay", 0x08, 0x00, L::CrossDelay},
    {"Early Ref1", 0x09, 0x00, L::EarlyReflection},
    {"Early Ref2", 0x09, 0x01, L::EarlyReflection},
    {"Gate Reverb", 0x0A, 0x00, L::Gate},
    {"Reverse Gate", 0x0B, 0x00, L::Gate},
    {"Karaoke1", 0x14, 0x00, L::Karaoke},
    {"Karaoke2", 0x14, 0x01, L::Karaoke},
    {"Karaoke3", 0x14, 0x02, L::Karaoke},
    {"Chorus1", 0x41, 0x00, L::Chorus},
    {"Chorus2", 0x41, 0x01, L::Chorus},
    {"Chorus3", 0x41, 0x02, L::Chorus},
    {"Chorus4", 0x41, 0x08, L::Chorus},
    {"Celeste1", 0x42, 0x00, L::Chorus},
    {"Celeste2", 0x42, 0x01, L::Chorus},
    {"Celeste3", 0x42, 0x02, L::Chorus},
    {"Celeste4", 0x42, 0x08, L::Chorus},
    {"Flanger1", 0x43, 0x00, L::Flanger},
    {"Flanger2", 0x43, 0x01, L::Flanger},
    {"Flanger3", 0x43, 0x08, L::Flanger},
    {"Symphonic", 0x44, 0x00, L::Symphonic},
    {"Rotary Speaker", 0x45, 0x00, L::RotarySpeaker},
    {"Tremelo", 0x46, 0x00, L::Tremolo},
    {"Auto Pan", 0x47, 0x00, L::AutoPan},
    {"Phaser1", 0x48, 0x00, L::Phaser},
    {"Phaser2", 0x48, 0x08, L::Phaser},
    {"Distortion", 0x49, 0x00, L::Distortion},
    {"OverDrive", 0x4A, 0x00, L::Distortion},
    {"Amp Simulator", 0x4B, 0x00, L::AmpSimulator},
    {"3Band EQ(Mono)", 0x4C, 0x00, L::ThreeBandEq},
    {"2Band EQ(Stereo)", 0x4D, 0x00, L::TwoBandEq},
    {"Auto Wah(LFO)", 0x4E, 0x00, L::AutoWah},
    {"Thru", 0x40, 0x00, L::None},
}};

using D = Display;

// One parameter of a layout: its caption, the bounds it sets on a variation
// knob (none, "max N", or a range), and how its value reads.
struct LayoutParameter {
    // Must be 1 to 16: resolve uses it unchecked as an index into a 17-slot array.
    int parameter;
    // Also a lookup key: captioned finds a row by its parameter number and this exact text, so the
    // spelling shown on the panel and the spelling here must stay the same.
    std::string_view caption;
    // Each end is optional on its own. An empty one falls back to the same end of the knob's cell,
    // so {}, 10 on a 0-127 knob gives 0-10.
    std::optional<int> min{};
    std::optional<int> max{};
    Display display = Display::Plain;
};

// Parameters 6-9, 14 and 16 are not named, so under a plain reverb type their captions are blank.
// As a variation layout it also returns those knobs to their design bounds.
constexpr LayoutParameter Reverb[] = {
    {1, "REVERB TIME", {}, 69, D::ReverbTime},       {2, "DIFFUSION", {}, 10},
    {3, "INITIAL DELAY", {}, 63, D::DelayTime},      {4, "HPF CUT OFF", {}, 52, D::HighPass},
    {5, "LPF CUT OFF", 34, 60, D::LowPass},          {10, "DRY/WET", {}, 127, D::DryWet},
    {11, "REV DELAY", {}, 63, D::DelayTime},         {12, "DENSITY", {}, 3},
    {13, "ER/REV BALANCE", {}, 127, D::EarlyReverb}, {15, "FEEDBACK LEVEL", {}, 127, D::Offset},
};
// Fills four of the numbers Reverb leaves free, so no base row is replaced. With no bounds given,
// value texts use the cell's own range, such as 0-37 for WIDTH in the reverb grid.
constexpr LayoutParameter RoomGeometry[] = {
    // on top of Reverb
    {6, "WIDTH"},
    {7, "HEIGHT"},
    {8, "DEPTH"},
    {9, "WALL VARY"},
};
// The variation knobs for parameters 3 and 4 have a design maximum of 127, and these rows raise it
// to 7150. That value needs two seven-bit data bytes (55 * 128 + 110), which the variation grid
// provides for parameters 1-10.
constexpr LayoutParameter DelayLcr[] = {
    {1, "LCH DELAY", {}, 7150, D::TenthsMs},
    {2, "RCH DELAY", {}, 7150, D::TenthsMs},
    {3, "CCH DELAY", {}, 7150, D::TenthsMs},
    {4, "FEEDBACK DELAY", {}, 7150, D::TenthsMs},
    {5, "FEEDBACK LEVEL", {}, 127, D::Offset},
    {6, "CCH LEVEL", {}, 127},
    {7, "HIGH DAMP", {}, 10},
    {10, "DRY/WET", {}, 127, D::DryWet},
    {13, "EQ LOW FREQUENCY", 8, 40, D::EqFrequency},
    {14, "EQ LOW GAIN", 52, 76, D::EqGain},
    {15, "EQ HIGH FREQUENCY", 28, 58, D::EqFrequency},
    {16, "EQ HIGH GAIN", 52, 76, D::EqGain},
};
constexpr LayoutParameter DelayLr[] = {
    {1, "LCH DELAY", {}, 7150, D::TenthsMs},       {2, "RCH DELAY", {}, 7150, D::TenthsMs},
    {3, "FEEDBACK DELAY1", {}, 7150, D::TenthsMs}, {4, "FEEDBACK DELAY2", {}, 7150, D::TenthsMs},
    {5, "FEEDBACK LEVEL", {}, 127, D::Offset},     {6, "HIGH DAMP", {}, 10},
    {10, "DRY/WET", {}, 127, D::DryWet},           {13, "EQ LOW FREQUENCY", 8, 40, D::EqFrequency},
    {14, "EQ LOW GAIN", 52, 76, D::EqGain},        {15, "EQ HIGH FREQUENCY", 28, 58, D::EqFrequency},
    {16, "EQ HIGH GAIN", 52, 76, D::EqGain},
};
// The shorter delays narrow knobs whose design range is wider: going from Delay LCR to Echo takes
// parameter 1 from 0-7150 down to 0-3550.
constexpr LayoutParameter Echo[] = {
    {1, "LCH DELAY", {}, 3550, D::TenthsMs},
    {2, "LCH FB LEVEL", {}, 127, D::Offset},
    {3, "RCH DELAY", {}, 3550, D::TenthsMs},
    {4, "RCH FB LEVEL", {}, 127, D::Offset},
    {5, "HIGH DAMP", {}, 10},
    {6, "LCH DELAY2", {}, 3550, D::TenthsMs},
    {7, "RCH DELAY2", {}, 3550, D::TenthsMs},
    {8, "DELAY2 LEVEL", {}, 127},
    {10, "DRY/WET", {}, 127, D::DryWet},
    {13, "EQ LOW FREQUENCY", 8, 40, D::EqFrequency},
    {14, "EQ LOW GAIN", 52, 76, D::EqGain},
    {15, "EQ HIGH FREQUENCY", 28, 58, D::EqFrequency},
    {16, "EQ HIGH GAIN", 52, 76, D::EqGain},
};
constexpr LayoutParameter CrossDelay[] = {
    {1, "L>R DELAY", {}, 3550, D::TenthsMs},
    {2, "R>L DELAY", {}, 3550, D::TenthsMs},
    {3, "FEEDBACK LEVEL", {}, 127, D::Offset},
    {4, "INPUT SELECT", {}, 2},
    {5, "HIGH DAMP", {}, 10},
    {10, "DRY/WET", {}, 127, D::DryWet},
    {13, "EQ LOW FREQUENCY", 8, 40, D::EqFrequency},
    {14, "EQ LOW GAIN", 52, 76, D::EqGain},
    {15, "EQ HIGH FREQUENCY", 28, 58, D::EqFrequency},
    {16, "EQ HIGH GAIN", 52, 76, D::EqGain},
};
constexpr LayoutParameter EarlyReflection[] = {
    {1, "TYPE", {}, 6},
    {2, "ROOM SIZE", {}, 44},
    {3, "DIFFUSION", {}, 10},
    {4, "INITIAL DELAY", {}, 63, D::DelayTime},
    {5, "FEEDBACK LEVEL", {}, 127, D::Offset},
    {6, "HPF CUTOFF", {}, 52, D::HighPass},
    {7, "LPF CUTOFF", 34, 60, D::LowPass},
    {10, "DRY/WET", {}, 127, D::DryWet},
    {11, "LIVENESS", {}, 10},
    {12, "DENSITY", {}, 3},
    {13, "HIGH DAMP", {}, 10},
};
// Replaces the base's whole row for parameter 1, cutting its maximum from 6 to 1. The other ten
// parameters come from EarlyReflection unchanged, so edits there reach both gate types as well.
constexpr LayoutParameter Gate[] = {
    // on top of EarlyReflection
    {1, "TYPE", {}, 1},
};
constexpr LayoutParameter Karaoke[] = {
    {1, "DELAY TIME", {}, 127, D::DelayTime}, {2, "FEEDBACK LEVEL", {}, 127, D::Offset},
    {3, "HPF CUTOFF", {}, 52, D::HighPass},   {4, "LPF CUTOFF", 34, 60, D::LowPass},
    {10, "DRY/WET", {}, 127, D::DryWet},
};
// Serves both the chorus and the variation list. The bounds move knobs only in the variation
// block; for the chorus block they matter only when a value is turned into text.
constexpr LayoutParameter Chorus[] = {
    {1, "LFO FREQUENCY", {}, 127, D::LfoFrequency},
    {2, "LFO PM DEPTH", {}, 127},
    {3, "FEEDBACK LEVEL", {}, 127, D::Offset},
    {4, "DELAY OFFSET", {}, 127, D::ModDelay},
    {6, "EQ LOW FREQUENCY", 8, 40, D::EqFrequency},
    {7, "EQ LOW GAIN", 52, 76, D::EqGain},
    {8, "EQ HIGH FREQUENCY", 28, 58, D::EqFrequency},
    {9, "EQ HIGH GAIN", 52, 76, D::EqGain},
    {10, "DRY/WET", {}, 127, D::DryWet},
    {15, "INPUT MODE", {}, 1},
};
constexpr LayoutParameter Flanger[] = {
    {1, "LFO FREQUENCY", {}, 127, D::LfoFrequency},
    {2, "LFO PM DEPTH", {}, 127},
    {3, "FEEDBACK LEVEL", {}, 127, D::Offset},
    {4, "DELAY OFFSET", {}, 63, D::ModDelay},
    {6, "EQ LOW FREQUENCY", 8, 40, D::EqFrequency},
    {7, "EQ LOW GAIN", 52, 76, D::EqGain},
    {8, "EQ HIGH FREQUENCY", 28, 58, D::EqFrequency},
    {9, "EQ HIGH GAIN", 52, 76, D::EqGain},
    {10, "DRY/WET", {}, 127, D::DryWet},
    {14, "LFO PHASE DIFFERENCE", 4, 124, D::PhaseDegrees},
};
constexpr LayoutParameter Symphonic[] = {
    {1, "LFO FREQUENCY", {}, 127, D::LfoFrequency}, {2, "LFO DEPTH", {}, 127},
    {3, "DELAY OFFSET", {}, 127, D::ModDelay},      {6, "EQ LOW FREQUENCY", 8, 40, D::EqFrequency},
    {7, "EQ LOW GAIN", 52, 76, D::EqGain},          {8, "EQ HIGH FREQUENCY", 28, 58, D::EqFrequency},
    {9, "EQ HIGH GAIN", 52, 76, D::EqGain},         {10, "DRY/WET", {}, 127, D::DryWet},
};
constexpr LayoutParameter RotarySpeaker[] = {
    {1, "LFO FREQUENCY", {}, 127, D::LfoFrequency},
    {2, "LFO DEPTH", {}, 127},
    {6, "EQ LOW FREQUENCY", 8, 40, D::EqFrequency},
    {7, "EQ LOW GAIN", 52, 76, D::EqGain},
    {8, "EQ HIGH FREQUENCY", 28, 58, D::EqFrequency},
    {9, "EQ HIGH GAIN", 52, 76, D::EqGain},
    {10, "DRY/WET", {}, 127, D::DryWet},
};
constexpr LayoutParameter Tremolo[] = {
    {1, "LFO FREQUENCY", {}, 127, D::LfoFrequency},
    {2, "AM DEPTH", {}, 127},
    {3, "PM DEPTH", {}, 127},
    {6, "EQ LOW FREQUENCY", 8, 40, D::EqFrequency},
    {7, "EQ LOW GAIN", 52, 76, D::EqGain},
    {8, "EQ HIGH FREQUENCY", 28, 58, D::EqFrequency},
    {9, "EQ HIGH GAIN", 52, 76, D::EqGain},
    {10, "DRY/WET", {}, 127, D::DryWet},
    {14, "LFO PHASE DIFF", 4, 124, D::PhaseDegrees},
    {15, "INPUT MODE", {}, 1},
};
constexpr LayoutParameter AutoPan[] = {
    {1, "LFO FREQUENCY", {}, 127, D::LfoFrequency},
    {2, "LR DEPTH", {}, 127},
    {3, "FR DEPTH", {}, 127},
    {4, "PAN DIRECTION", {}, 5},
    {6, "EQ LOW FREQUENCY", 8, 40, D::EqFrequency},
    {7, "EQ LOW GAIN", 52, 76, D::EqGain},
    {8, "EQ HIGH FREQUENCY", 28, 58, D::EqFrequency},
    {9, "EQ HIGH GAIN", 52, 76, D::EqGain},
};
constexpr LayoutParameter Phaser[] = {
    {1, "LFO FREQUENCY", {}, 127, D::LfoFrequency},
    {2, "LFO DEPTH", {}, 127},
    {3, "PAHSE SHIFT OFFSET", {}, 127},
    {4, "FEEDBACK LEVEL", {}, 127, D::Offset},
    {6, "EQ LOW FREQUENCY", 8, 40, D::EqFrequency},
    {7, "EQ LOW GAIN", 52, 76, D::EqGain},
    {8, "EQ HIGH FREQUENCY", 28, 58, D::EqFrequency},
    {9, "EQ HIGH GAIN", 52, 76, D::EqGain},
    {10, "DRY/WET", {}, 127, D::DryWet},
    {11, "STAGE", 3, 10},
    {12, "DIFFUSION", {}, 1},
    {13, "LFO PHASE DIFFERENCE", 4, 124, D::PhaseDegrees},
};
// Captions sit at other numbers than in the LFO effects: EQ LOW GAIN is parameter 3 here and 7 in
// Chorus. A caption alone therefore does not identify a parameter; the number has to go with it.
constexpr LayoutParameter Distortion[] = {
    {1, "DRIVE", {}, 127},
    {2, "EQ LOW FREQUENCY", 8, 40, D::EqFrequency},
    {3, "EQ LOW GAIN", 52, 76, D::EqGain},
    {4, "LPF CUT OFF", 34, 60, D::LowPass},
    {5, "OUTPUT LEVEL", {}, 127},
    {6, "", {}, 40},
    {7, "EQ MID FREQUENCY", 28, 54, D::EqFrequency},
    {8, "EQ MID GAIN", 52, 76, D::EqGain},
    {9, "EQ MID WIDTH", 10, 120},
    {10, "DRY/WET", {}, 127, D::DryWet},
    {11, "EDGE/CLIP CURVE", {}, 127},
};
constexpr LayoutParameter AmpSimulator[] = {
    {1, "DRIVE", {}, 127},
    {2, "AMP TYPE", 0, 3},  // the XG amp simulator takes 0-3: off, stack, combo, tube
    {3, "LPF CUT OFF", 34, 60, D::LowPass},
    {4, "OUTPUT LEVEL", {}, 127},
    {10, "DRY/WET", {}, 127, D::DryWet},
    {11, "EDGE/CLIP CURVE", {}, 127},
};
constexpr LayoutParameter ThreeBandEq[] = {
    {1, "EQ LOW GAIN", 52, 76, D::EqGain},
    {2, "EQ MID FREQUENCY", 28, 54, D::EqFrequency},
    {3, "EQ MID GAIN", 52, 76, D::EqGain},
    {4, "EQ MID WIDTH", 10, 120},
    {5, "EQ HIGH GAIN", 52, 76, D::EqGain},
    {6, "EQ LOW FREQUENCY", 6, 40, D::EqFrequency},
    {7, "EQ HIGH FREQUENCY", 28, 58, D::EqFrequency},
};
// Only four parameters are named, so the other twelve variation knobs get blank captions and their
// design bounds.
constexpr LayoutParameter TwoBandEq[] = {
    {1, "EQ LOW FREQUENCY", 8, 40, D::EqFrequency},
    {2, "EQ LOW GAIN", 52, 76, D::EqGain},
    {3, "EQ HIGH FREQUENCY", 28, 58, D::EqFrequency},
    {4, "EQ HIGH GAIN", 52, 76, D::EqGain},
};
constexpr LayoutParameter AutoWah[] = {
    {1, "LFO FREQUENCY", {}, 127, D::LfoFrequency},
    {2, "LFO DEPTH", {}, 127},
    {3, "CUTOFF FREQ OFFSET", {}, 127},
    {4, "RESONANCE", 10, 120},
    {6, "EQ LOW FREQUENCY", 8, 40, D::EqFrequency},
    {7, "EQ LOW GAIN", 52, 76, D::EqGain},
    {8, "EQ HIGH FREQUENCY", 28, 58, D::EqFrequency},
    {9, "EQ HIGH GAIN", 52, 76, D::EqGain},
    {10, "DRY/WET", {}, 127, D::DryWet},
};

// A layout is its own parameters, laid over a base layout's where it has one.
struct LayoutDef {
    Layout layout;
    // Resolved first, so that the layout's own rows replace the base's wherever both name the same
    // parameter.
    std::optional<Layout> base;
    std::span<const LayoutParameter> parameters;
};

// Each layout but None needs an entry: resolve finds nothing for one that is absent, which would
// blank all its captions. Order matters too, because captioned returns the first matching row in
// this order.
constexpr LayoutDef Layouts[] = {
    {L::Reverb, {}, Reverb},
    {L::RoomGeometry, L::Reverb, RoomGeometry},
    {L::DelayLcr, {}, DelayLcr},
    {L::DelayLr, {}, DelayLr},
    {L::Echo, {}, Echo},
    {L::CrossDelay, {}, CrossDelay},
    {L::EarlyReflection, {}, EarlyReflection},
    {L::Gate, L::EarlyReflection, Gate},
    {L::Karaoke, {}, Karaoke},
    {L::Chorus, {}, Chorus},
    {L::Flanger, {}, Flanger},
    {L::Symphonic, {}, Symphonic},
    {L::RotarySpeaker, {}, RotarySpeaker},
    {L::Tremolo, {}, Tremolo},
    {L::AutoPan, {}, AutoPan},
    {L::Phaser, {}, Phaser},
    {L::Distortion, {}, Distortion},
    {L::AmpSimulator, {}, AmpSimulator},
    {L::ThreeBandEq, {}, ThreeBandEq},
    {L::TwoBandEq, {}, TwoBandEq},
    {L::AutoWah, {}, AutoWah},
};

constexpr std::string_view SendToReverbCaption = "SEND TO REV";

// The display stays Plain in the cell because a parameter's display comes from the layout in use.
// The label is passed separately since it is not always the parameter number less one.
constexpr Cell param(int address, int parameter, int label, int min, int max, int initial, int dataBytes = 1) {
    return {Role::Parameter, address, parameter, label, min, max, initial, dataBytes};
}
// Return and pan knobs: 0-127, named by the fixed labels.
constexpr Cell fixed(Role role, int address, int initial) {
    return {role, address, 0, -1, 0, 127, initial, 1, role == Role::Pan ? Display::Pan : Display::Plain};
}
// The send knob closing each grid: 0-127, named by the fixed label.
constexpr Cell sendKnob(int send) { return {Role::Send, -1, 0, -1, 0, 127, 64, 1, Display::Plain, send}; }

// Addresses are low bytes within the effect area, not offsets from the block. Parameters 1-10 sit
// at 2-11, return and pan take 12 and 13, and parameter 11 resumes at 16, so an address cannot be
// computed from the number with one offset.
constexpr Cell ReverbGrid[] = {
    param(2, 1, 0, 0, 69, 0),
    param(3, 2, 1, 0, 10, 0),
    param(4, 3, 2, 0, 63, 0),
    param(5, 4, 3, 0, 52, 52),
    param(6, 5, 4, 34, 60, 60),
    param(7, 6, 5, 0, 37, 37),
    param(8, 7, 6, 0, 73, 63),
    param(9, 8, 7, 0, 104, 63),
    param(10, 9, 8, 0, 30, 30),
    param(11, 10, 9, 1, 127, 63),
    fixed(Role::Return, 12, 64),
    fixed(Role::Pan, 13, 63),
    param(16, 11, 10, 0, 63, 63),
    param(17, 12, 11, 0, 3, 3),
    param(18, 13, 12, 1, 127, 63),
    param(19, 14, 13, 0, 127, 63),
    param(20, 15, 14, 1, 127, 63),
    param(21, 16, 15, 0, 127, 63),
    sendKnob(0),
};

// The send to reverb takes label 10, so from parameter 11 on the label equals the parameter number
// instead of being one less. Parameter 16 has no cell, which keeps the captioned knobs at sixteen.
constexpr Cell ChorusGrid[] = {
    param(34, 1, 0, 0, 127, 1),
    param(35, 2, 1, 0, 127, 0),
    param(36, 3, 2, 0, 127, 64),
    param(37, 4, 3, 0, 127, 0),
    param(38, 5, 4, 0, 127, 0),
    param(39, 6, 5, 0, 127, 0),
    param(40, 7, 6, 0, 127, 0),
    param(41, 8, 7, 0, 127, 0),
    param(42, 9, 8, 0, 127, 64),
    param(43, 10, 9, 0, 127, 64),
    fixed(Role::Return, 44, 64),
    fixed(Role::Pan, 45, 64),
    {Role::SendToReverb, 46, 0, 10, 0, 127, 64, 1},
    param(48, 11, 11, 0, 127, 64),
    param(49, 12, 12, 0, 127, 64),
    param(50, 13, 13, 0, 127, 64),
    param(51, 14, 14, 0, 127, 64),
    param(52, 15, 15, 0, 127, 64),
    sendKnob(2),
};

// Parameters 1-10 take two data bytes each, so their addresses go up in twos from 66 to 84.
// Parameters 11-16 are single bytes in a separate run from 112.
constexpr Cell VariationGrid[] = {
    param(66, 1, 0, 0, 7150, 0, 2),
    param(68, 2, 1, 0, 7150, 0, 2),
    param(70, 3, 2, 0, 127, 0, 2),
    param(72, 4, 3, 0, 127, 63, 2),
    param(74, 5, 4, 0, 127, 63, 2),
    param(76, 6, 5, 0, 127, 63, 2),
    param(78, 7, 6, 0, 127, 63, 2),
    param(80, 8, 7, 0, 127, 63, 2),
    param(82, 9, 8, 0, 127, 63, 2),
    param(84, 10, 9, 0, 127, 63, 2),
    fixed(Role::Return, 86, 63),
    fixed(Role::Pan, 87, 63),
    param(112, 11, 10, 0, 127, 63),
    param(113, 12, 11, 0, 127, 63),
    param(114, 13, 12, 0, 127, 63),
    param(115, 14, 13, 0, 127, 63),
    param(116, 15, 14, 0, 127, 63),
    param(117, 16, 15, 0, 127, 63),
    sendKnob(-1),
};

// Each panel has sixteen caption labels, one under every knob but return, pan and send.
constexpr int captionedCells(std::span<const Cell> grid) {
    // The comparison adds 1 for a cell with a caption label and 0 for one with label -1.
    int count = 0;
    for (const Cell& cell : grid) count += cell.label >= 0;
    return count;
}
// selection writes one caption per labelled cell into a sixteen-entry array without a bounds
// check. A seventeenth would run past its end, and a missing one would leave a blank caption
// claiming label 0, so a grid edit that changes the count stops the build.
static_assert(captionedCells(ReverbGrid) == 16 && captionedCells(ChorusGrid) == 16 &&
              captionedCells(VariationGrid) == 16);

// Rows must stay in the order of the Block enumerators, because info uses the enumerator's value
// as the index.
constexpr BlockInfo BlockTable[] = {
    {"REVERB", 0x00, ReverbTypes, ReverbGrid, false},
    {"CHORUS", 0x20, ChorusTypes, ChorusGrid, false},
    {"VARIATION", 0x40, VariationTypes, VariationGrid, true},
};

// The layout's parameters by number (1-16); null where it names none.
using ByParameter = std::array<const LayoutParameter*, 17>;

// The pointers lead into the constant tables above, so they stay valid after the array is copied
// or returned. For Gate, the base fills 1-7 and 10-13, then Gate's own row takes over slot 1. Slot
// 0 stays null, as no row uses that number.
ByParameter resolve(Layout layout) {
    ByParameter byParameter{};
    for (const LayoutDef& def : Layouts) {
        if (def.layout != layout) continue;
        // Assigns the whole array, so it has to run before the layout's own rows are written or it
        // would wipe them out.
        if (def.base) byParameter = resolve(*def.base);
        for (const LayoutParameter& p : def.parameters) byParameter[p.parameter] = &p;
    }
    return byParameter;
}

std::string_view captionOf(const Cell& cell, const ByParameter& byParameter) {
    // Tested before the lookup because this cell's parameter is 0, which would find nothing and
    // give a blank caption. Its text is the same for every chorus type.
    if (cell.role == Role::SendToReverb) return SendToReverbCaption;
    const LayoutParameter* p = byParameter[cell.parameter];
    return p ? p->caption : std::string_view();
}

Display displayOf(const Cell& cell, const ByParameter& byParameter) {
    // Knobs other than parameter knobs keep the display stored in their cell; a parameter the
    // layout does not name falls back to its cell too.
    const LayoutParameter* p = cell.role == Role::Parameter ? byParameter[cell.parameter] : nullptr;
    return p ? p->display : cell.display;
}

}  // namespace

const BlockInfo& info(Block block) { return BlockTable[static_cast<int>(block)]; }

const EffectType& type(Block block, int index) {
    const auto types = info(block).types;
    // The size is converted to int so that the comparison is signed. Reverb has 12 types, so 11 is
    // its last index and 12 throws.
    if (index < 0 || index >= int(types.size())) throw std::out_of_range("effect type index");
    // The span is local but only views the constant table, so the returned reference outlives it.
    return types[index];
}

Bytes typeMessage(Block block, int index) {
    const EffectType& row = type(block, index);
    // MSB and LSB go out together as two data bytes from the block's type address. Reverb index 2,
    // Hall2, gives F0 43 10 4C 02 01 00 01 01 F7. A bad index has already thrown in type, so no
    // message is built for it.
    return msg::xgParameter(EffectHigh, EffectMid, info(block).typeAddress, {row.msb, row.lsb});
}

TypeSelection selection(Block block, int index) {
    const Layout layout = type(block, index).layout;
    TypeSelection result;
    // Has to come before resolve: None has no layout entry, so going on would blank every caption
    // and reset the variation bounds instead of leaving them alone.
    if (layout == Layout::None) return result;
    const ByParameter byParameter = resolve(layout);

    // Filled in grid order, with each entry carrying its own label number. Unnamed parameters
    // still get an entry with empty text, which clears whatever caption the previous type put
    // there.
    std::array<Caption, 16> captions{};
    auto next = captions.begin();
    for (const Cell& cell : info(block).grid)
        if (cell.label >= 0) *next++ = {cell.label, captionOf(cell, byParameter), displayOf(cell, byParameter)};
    result.captions = captions;

    // Reverb and chorus stop here with captions and an empty bounds list, so their knobs keep
    // their design ranges.
    if (!info(block).typeSetsBounds) return result;
    for (const Cell& cell : info(block).grid) {
        if (cell.role != Role::Parameter) continue;
        const LayoutParameter* p = byParameter[cell.parameter];
        // Each end is chosen separately, from the layout if it gives one and otherwise from the
        // cell. With Delay LCR, parameter 7 becomes 0-10, parameter 13 becomes 8-40, and parameter
        // 8, which the layout does not name, goes back to 0-127.
        result.bounds.push_back(
            {cell.parameter, cell.address, p && p->min ? *p->min : cell.min, p && p->max ? *p->max : cell.max});
    }
    return result;
}

namespace {

// The layout parameter that puts `caption` over the knob in `cell`; null for none.
const LayoutParameter* captioned(const Cell& cell, std::string_view caption) {
    // Other roles carry parameter 0 and take no caption from a layout.
    if (cell.role != Role::Parameter) return nullptr;
    // Looks only at each layout's own rows. Base layouts need no resolving, since their rows are
    // met under their own entry in the table.
    for (const LayoutDef& def : Layouts)
        for (const LayoutParameter& p : def.parameters)
            if (p.parameter == cell.parameter && p.caption == caption) return &p;
    return nullptr;
}

}  // namespace

Display displayOf(const Cell& cell, std::string_view caption) {
    if (cell.role != Role::Parameter) return cell.display;
    const LayoutParameter* p = captioned(cell, caption);
    // A caption that no layout uses at this parameter reads as a plain number.
    return p ? p->display : Display::Plain;
}

std::string valueTextOf(const Cell& cell, std::string_view caption, int value) {
    const LayoutParameter* p = captioned(cell, caption);
    // Clamping comes before formatting, and only the text is affected, not the caller's value. A
    // chorus knob at 0 under EQ LOW GAIN reads as 52 would, and at 127 as 76 would. Without a
    // matching row the value is formatted as it is.
    if (p) value = std::clamp(value, p->min.value_or(cell.min), p->max.value_or(cell.max));
    return valueText(displayOf(cell, caption), value);
}

const Cell* cellOf(Block block, int address) {
    // Send knobs are passed over because their address is -1 and stands for no effect address. A
    // two-byte parameter is found only by its first address: 66 matches variation parameter 1, 67
    // matches nothing.
    for (const Cell& cell : info(block).grid)
        if (cell.role != Role::Send && cell.address == address) return &cell;
    return nullptr;
}

}  // namespace velto::effects
