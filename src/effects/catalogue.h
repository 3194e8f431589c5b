#pragma once

// The XG system effect catalogue: for each block (reverb, chorus, variation)
// the types its list offers, in list order, with the type code each sends;
// the caption and knob-bound layouts the types use; and the knob grid of the
// block's panel. Everything here is data; the panel reads it.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "midi/bytes.h"
#include "voice/value_text.h"

namespace velto::effects {

// Every effect address lies in the effect area: high byte 02, mid byte 01.
constexpr int EffectHigh = 0x02, EffectMid = 0x01;

enum class Block { Reverb, Chorus, Variation };
constexpr std::array<Block, 3> Blocks{Block::Reverb, Block::Chorus, Block::Variation};

// Caption layouts. The reverb list uses Reverb and RoomGeometry, the chorus
// list Chorus and Flanger (captions only); the variation list uses all but
// RoomGeometry, and None leaves captions and bounds as they are.
enum class Layout {
    None,
    Reverb,
    RoomGeometry,
    DelayLcr,
    DelayLr,
    Echo,
    CrossDelay,
    EarlyReflection,
    Gate,
    Karaoke,
    Chorus,
    Flanger,
    Symphonic,
    RotarySpeaker,
    Tremolo,
    AutoPan,
    Phaser,
    Distortion,
    AmpSimulator,
    ThreeBandEq,
    TwoBandEq,
    AutoWah,
};

struct EffectType {
    std::string_view text;  // the list entry
    int msb;
    int lsb;
    Layout layout;
};

// What a knob of a panel edits.
enum class Role { Parameter, Return, Pan, SendToReverb, Send };

// One knob of a panel grid.
struct Cell {
    Role role;
    // The low byte of the effect address the knob edits, also its fxKnobs or
    // variationKnobs index; -1 for a send knob, which sends a controller.
    int address;
    int parameter;  // XG effect parameter 1-16, for Role::Parameter; else 0
    int label;      // the block's caption label (0-15) under the knob; -1 for the fixed labels
    int min;        // design bounds and initial position
    int max;
    int initial;
    int dataBytes;  // 2 for variation parameters 1-10, else 1
    // How the value reads, for a knob other than a parameter's; a parameter's
    // reads as its caption in the type's layout says.
    Display display = Display::Plain;
    // A send knob's controller above ReverbSendController, also its sendKnobs
    // index (0 reverb, 2 chorus); -1 for the variation's own send knob.
    int send = -1;
};

struct BlockInfo {
    std::string_view caption;  // under the type list, and on the panel selector
    int typeAddress;           // low address of the type MSB
    std::span<const EffectType> types;
    std::span<const Cell> grid;  // in member order, the send knob last
    bool typeSetsBounds;         // only a variation type moves knob bounds
};

const BlockInfo& info(Block block);

// The row at list index `index`; throws std::out_of_range outside the list.
const EffectType& type(Block block, int index);

// F0 43 10 4C 02 01 bb MSB LSB F7 for the type at list index `index`.
Bytes typeMessage(Block block, int index);

struct Caption {
    int label;  // the block's caption label, 0-15
    std::string_view text;
    Display display;  // how the value of the knob over it reads
};

// The bounds a type gives a knob: a range sets both ends, "max N" runs from
// the knob's design minimum to N, and a knob the layout leaves out returns
// to its design bounds, so the bounds never depend on the types chosen before.
struct Bound {
    int parameter;
    int member;  // variationKnobs member of the knob
    int min;
    int max;
};

struct TypeSelection {
    std::optional<std::array<Caption, 16>> captions;  // none: no caption changes
    std::vector<Bound> bounds;  // every parameter knob, in parameter order; none: no bound changes
};

// What choosing the type at list index `index` does to the panel's captions and bounds.
TypeSelection selection(Block block, int index);

// How the value of the knob in `cell` reads while its caption shows `caption`:
// a caption means the same in every layout that uses it at that parameter.
Display displayOf(const Cell& cell, std::string_view caption);

// The text of `value` on the knob in `cell` under `caption`, in the parameter's
// unit. A value outside the range the caption's layout gives the parameter
// (a chorus knob runs 0-127 whatever its type) reads as the module takes it,
// at the nearer end of that range.
std::string valueTextOf(const Cell& cell, std::string_view caption, int value);

// The grid knob of `block` that edits effect address `address`; nullptr if none.
const Cell* cellOf(Block block, int address);

}  // namespace velto::effects
