/*
 * Pins the effect catalogue for the reverb, chorus and variation blocks against written-out
 * tables. An index into a block's type list leads to the message that selects the type, and to a
 * selection holding the captions and knob bounds the panel takes on. Captions are matched to knobs
 * by label and bounds by parameter number, and a parameter's label is one less than its number.
 * The last tests check the grid of knobs itself: order, addresses, data sizes and the design
 * limits that hold where a type sets no bounds.
 */
#include "effects/catalogue.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velto::effects {
namespace {

// One row of a type list as the tests compare it. The code is the message text after the common
// prefix, so it also holds the low address byte in front and the closing F7: Chorus4 in the chorus
// block is "20 41 08 F7", with 20 the address, 41 the MSB and 08 the LSB.
struct ListedType {
    std::string text;
    std::string code;  // type MSB and LSB
};

// Builds the rows by asking for each index in turn, so a comparison covers order, names and
// messages together. The prefix check must be an EXPECT, because GoogleTest's fatal assertions
// cannot be used in a function that returns a value. A message shorter than the prefix would make
// substr throw std::out_of_range, which also fails the test.
std::vector<ListedType> listed(Block block) {
    std::vector<ListedType> rows;
    for (int i = 0; i < int(info(block).types.size()); ++i) {
        const std::string message = hexText(typeMessage(block, i));
        const std::string prefix = "F0 43 10 4C 02 01 ";
        EXPECT_EQ(message.substr(0, prefix.size()), prefix);
        rows.push_back({std::string(type(block, i).text), message.substr(prefix.size())});
    }
    return rows;
}

// Needed to compare two vectors of rows. It has to be in the same namespace as ListedType, or the
// standard library's comparison would not find it.
bool operator==(const ListedType& a, const ListedType& b) { return a.text == b.text && a.code == b.code; }
// GoogleTest finds this function by its name and argument type and uses it to print a row when a
// comparison fails; without it the report would show raw bytes.
void PrintTo(const ListedType& t, std::ostream* os) { *os << '"' << t.text << "\" " << t.code; }

// Position matters as much as content, since a type is chosen by its index. The codes are not
// consecutive: White Room jumps to 10 and Tunnel's 11 is followed by Basement's 13, so a code
// cannot be worked out from the index.
TEST(EffectTypes, ReverbListInOrderWithTheTypeEachSends) {
    EXPECT_EQ(listed(Block::Reverb), (std::vector<ListedType>{
                                         {"No Effect", "00 00 00 F7"},
                                         {"Hall1", "00 01 00 F7"},
                                         {"Hall2", "00 01 01 F7"},
                                         {"Room1", "00 02 00 F7"},
                                         {"Room2", "00 02 01 F7"},
                                         {"Room3", "00 02 02 F7"},
                                         {"Stage1", "00 03 00 F7"},
                                         {"Stage2", "00 03 01 F7"},
                                         {"Plate", "00 04 00 F7"},
                                         {"White Room", "00 10 00 F7"},
                                         {"Tunnel", "00 11 00 F7"},
                                         {"Basement", "00 13 00 F7"},
                                     }));
}

// The LSB does not follow the number in the name: Chorus4 and Celeste4 use 08, not 03, and so does
// Flanger3, where 02 might be expected.
TEST(EffectTypes, ChorusListInOrderWithTheTypeEachSends) {
    EXPECT_EQ(listed(Block::Chorus), (std::vector<ListedType>{
                                         {"No Effect", "20 00 00 F7"},
                                         {"Chorus1", "20 41 00 F7"},
                                         {"Chorus2", "20 41 01 F7"},
                                         {"Chorus3", "20 41 02 F7"},
                                         {"Chorus4", "20 41 08 F7"},
                                         {"Celeste1", "20 42 00 F7"},
                                         {"Celeste2", "20 42 01 F7"},
                                         {"Celeste3", "20 42 02 F7"},
                                         {"Celeste4", "20 42 08 F7"},
                                         {"Flanger1", "20 43 00 F7"},
                                         {"Flanger2", "20 43 01 F7"},
                                         {"Flanger3", "20 43 08 F7"},
                                     }));
}

// The chorus, celeste and flanger types repeat the chorus block's MSB and LSB, with address 40 in
// place of 20. Thru stands last although its MSB of 40 is lower than that of Chorus1, so the list
// must not be sorted by code.
TEST(EffectTypes, VariationListInOrderWithTheTypeEachSends) {
    EXPECT_EQ(
        listed(Block::Variation),
        (std::vector<ListedType>{
            {"No Effect", "40 00 00 F7"},     {"Hall1", "40 01 00 F7"},          {"Hall2", "40 01 01 F7"},
            {"Room1", "40 02 00 F7"},         {"Room2", "40 02 01 F7"},          {"Room3", "40 02 02 F7"},
            {"Stage1", "40 03 00 F7"},        {"Stage2", "40 03 01 F7"},         {"Plate", "40 04 00 F7"},
            {"Delay LCR", "40 05 00 F7"},     {"Delay LR", "40 06 00 F7"},       {"Echo", "40 07 00 F7"},
            {"Cross Delay", "40 08 00 F7"},   {"Early Ref1", "40 09 00 F7"},     {"Early Ref2", "40 09 01 F7"},
            {"Gate Reverb", "40 0A 00 F7"},   {"Reverse Gate", "40 0B 00 F7"},   {"Karaoke1", "40 14 00 F7"},
            {"Karaoke2", "40 14 01 F7"},      {"Karaoke3", "40 14 02 F7"},       {"Chorus1", "40 41 00 F7"},
            {"Chorus2", "40 41 01 F7"},       {"Chorus3", "40 41 02 F7"},        {"Chorus4", "40 41 08 F7"},
            {"Celeste1", "40 42 00 F7"},      {"Celeste2", "40 42 01 F7"},       {"Celeste3", "40 42 02 F7"},
            {"Celeste4", "40 42 08 F7"},      {"Flanger1", "40 43 00 F7"},       {"Flanger2", "40 43 01 F7"},
            {"Flanger3", "40 43 08 F7"},      {"Symphonic", "40 44 00 F7"},      {"Rotary Speaker", "40 45 00 F7"},
            {"Tremelo", "40 46 00 F7"},       {"Auto Pan", "40 47 00 F7"},       {"Phaser1", "40 48 00 F7"},
            {"Phaser2", "40 48 08 F7"},       {"Distortion", "40 49 00 F7"},     {"OverDrive", "40 4A 00 F7"},
            {"Amp Simulator", "40 4B 00 F7"}, {"3Band EQ(Mono)", "40 4C 00 F7"}, {"2Band EQ(Stereo)", "40 4D 00 F7"},
            {"Auto Wah(LFO)", "40 4E 00 F7"}, {"Thru", "40 40 00 F7"},
        }));
}

// The reverb list has twelve entries, so 12 is the first index past its end. The variation list
// has 44, so 43 is still valid and is Thru. A negative index must be refused as well.
TEST(EffectTypes, AnIndexOutsideTheListIsRefused) {
    EXPECT_THROW(type(Block::Reverb, 12), std::out_of_range);
    EXPECT_THROW(typeMessage(Block::Variation, -1), std::out_of_range);
    EXPECT_NO_THROW(type(Block::Variation, 43));
}

// ---- captions and bounds

int indexOf(Block block, std::string_view text) {
    const auto types = info(block).types;
    for (int i = 0; i < int(types.size()); ++i)
        if (types[i].text == text) return i;
    // A misspelt name is reported here, and the caller goes on with type 0. The test is already
    // marked as failed, so later mismatches in the same run may just follow from this.
    ADD_FAILURE() << "no type " << text;
    return 0;
}

// Lets the tests name a type as the list shows it, so they do not depend on its index.
TypeSelection select(Block block, std::string_view text) { return selection(block, indexOf(block, text)); }

// Captions by label member, the empty ones as "".
std::vector<std::string> captions(const TypeSelection& s) {
    // value() throws std::bad_optional_access for a selection without captions. Use this helper
    // and captionOn just for types that have them, so not for the variation block's No Effect or
    // Thru.
    std::vector<std::string> texts;
    for (const Caption& c : s.captions.value()) texts.push_back(std::string(c.text));
    return texts;
}

// Keeps two cases apart: a label that is present with an empty caption returns "" quietly, while a
// label that is absent also records a failure.
std::string captionOn(const TypeSelection& s, int label) {
    for (const Caption& c : s.captions.value())
        if (c.label == label) return std::string(c.text);
    ADD_FAILURE() << "no label " << label;
    return {};
}

// Returns a pointer into the selection's bounds, or null if the parameter has none. Keep the
// selection in a local variable while using the pointer, as the tests do.
const Bound* boundOf(const TypeSelection& s, int parameter) {
    for (const Bound& b : s.bounds)
        if (b.parameter == parameter) return &b;
    return nullptr;
}

// Even No Effect names its parameters in this block. There are sixteen captions with ten of them
// filled, and the empty ones have to be kept, because the position in the list must equal the
// label.
TEST(EffectLayouts, PlainReverbNamesTenParametersInLabelOrder) {
    const TypeSelection s = select(Block::Reverb, "No Effect");
    EXPECT_EQ(captions(s), (std::vector<std::string>{"REVERB TIME", "DIFFUSION", "INITIAL DELAY", "HPF CUT OFF",
                                                     "LPF CUT OFF", "", "", "", "", "DRY/WET", "REV DELAY", "DENSITY",
                                                     "ER/REV BALANCE", "", "FEEDBACK LEVEL", ""}));
    for (int label = 0; label < 16; ++label) EXPECT_EQ(s.captions.value()[label].label, label);
    EXPECT_TRUE(s.bounds.empty());  // reverb knobs keep their bounds
}

// Basement and Plate are compared on labels 5 to 8, where one names the geometry and the other
// stays empty. The names on either side of the gap, at labels 0 and 14, must not shift when the
// four are filled in.
TEST(EffectLayouts, RoomGeometryAddsWidthHeightDepthWallVary) {
    const TypeSelection basement = select(Block::Reverb, "Basement");
    const TypeSelection plate = select(Block::Reverb, "Plate");
    const std::vector<std::string> geometry{"WIDTH", "HEIGHT", "DEPTH", "WALL VARY"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(captionOn(basement, 5 + k), geometry[k]);  // parameters 6-9
        EXPECT_EQ(captionOn(plate, 5 + k), "");
    }
    EXPECT_EQ(captionOn(basement, 0), "REVERB TIME");
    EXPECT_EQ(captionOn(basement, 14), "FEEDBACK LEVEL");
}

// Chorus types leave label 14 empty and name label 15 INPUT MODE; flanger types name label 14 and
// leave 15 empty. Label 10 belongs to the send-to-reverb knob in this block, so its caption must
// be there for both families and for No Effect.
TEST(EffectLayouts, ChorusAndFlangerDifferInParameters14And15) {
    const TypeSelection chorus = select(Block::Chorus, "Celeste4");
    const TypeSelection flanger = select(Block::Chorus, "Flanger3");
    EXPECT_EQ(captions(chorus),
              (std::vector<std::string>{"LFO FREQUENCY", "LFO PM DEPTH", "FEEDBACK LEVEL", "DELAY OFFSET", "",
                                        "EQ LOW FREQUENCY", "EQ LOW GAIN", "EQ HIGH FREQUENCY", "EQ HIGH GAIN",
                                        "DRY/WET", "SEND TO REV", "", "", "", "", "INPUT MODE"}));
    // chorusCaptions(14), (15) sit under parameters 14 and 15; chorusCaptions(10) under send-to-reverb.
    EXPECT_EQ(captionOn(flanger, 14), "LFO PHASE DIFFERENCE");
    EXPECT_EQ(captionOn(flanger, 15), "");
    EXPECT_EQ(captionOn(flanger, 10), "SEND TO REV");
    EXPECT_EQ(captionOn(select(Block::Chorus, "No Effect"), 10), "SEND TO REV");
    EXPECT_TRUE(flanger.bounds.empty());  // chorus knobs keep their bounds
}

// An absent caption list is different from a list of empty captions: it means the type has no
// layout to show. The reverb and chorus blocks' No Effect entries do carry captions, so this holds
// for the variation block's two types.
TEST(EffectLayouts, VariationNoneChangesNothing) {
    for (std::string_view text : {"No Effect", "Thru"}) {
        const TypeSelection s = select(Block::Variation, text);
        EXPECT_FALSE(s.captions.has_value()) << text;
        EXPECT_TRUE(s.bounds.empty()) << text;
    }
}

// Parameter 11 is the first with one data byte, at address 101 + 11 = 112, and its caption has
// label 10. The bound names both the parameter and the address, and the two must agree.
TEST(EffectLayouts, Phaser2SetsStageToThreeToTen) {
    const TypeSelection s = select(Block::Variation, "Phaser2");
    EXPECT_EQ(captionOn(s, 10), "STAGE");  // under parameter 11
    EXPECT_EQ(captionOn(s, 2), "PAHSE SHIFT OFFSET");
    const Bound* stage = boundOf(s, 11);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->member, 112);
    EXPECT_EQ(stage->min, 3);
    EXPECT_EQ(stage->max, 10);
}

// Both families share one layout and differ in the upper limit of parameter 1, which is 6 for
// early reflection and 1 for gate.
TEST(EffectLayouts, GateIsEarlyReflectionWithTypeMaxOne) {
    const TypeSelection early = select(Block::Variation, "Early Ref1");
    const TypeSelection gate = select(Block::Variation, "Gate Reverb");
    const Bound* earlyType = boundOf(early, 1);
    const Bound* gateType = boundOf(gate, 1);
    ASSERT_TRUE(earlyType && gateType);
    EXPECT_EQ(earlyType->max, 6);
    EXPECT_EQ(gateType->max, 1);
    EXPECT_EQ(gateType->min, 0);  // "max N" runs from the knob's design minimum
    EXPECT_EQ(captionOn(gate, 0), "TYPE");
    EXPECT_EQ(captions(gate), captions(early));
    ASSERT_EQ(gate.bounds.size(), early.bounds.size());
    // Starts at 1 because the first entry is the type bound, which differs on purpose. The size
    // check above keeps the indexing within both lists.
    for (std::size_t i = 1; i < gate.bounds.size(); ++i) {
        EXPECT_EQ(gate.bounds[i].parameter, early.bounds[i].parameter);
        EXPECT_EQ(gate.bounds[i].min, early.bounds[i].min);
        EXPECT_EQ(gate.bounds[i].max, early.bounds[i].max);
    }
}

// Picks out bounds that are easy to get wrong, each with the caption that stands over the same
// knob. A bound can exist under an empty caption, so a missing name must not be taken to mean a
// missing limit. Parameter p is looked up under label p - 1: Hall1's parameter 5 is label 4, LPF
// CUT OFF.
TEST(EffectLayouts, BoundsAsWrittenForSingleParameters) {
    struct Case {
        std::string_view type;
        int parameter;
        int min, max;
        std::string_view caption;
    };
    const Case cases[] = {
        {"3Band EQ(Mono)", 6, 6, 40, "EQ LOW FREQUENCY"},  // 6, where the other EQs start at 8
        {"2Band EQ(Stereo)", 1, 8, 40, "EQ LOW FREQUENCY"},
        {"Hall1", 5, 34, 60, "LPF CUT OFF"},
        {"Delay LCR", 5, 0, 127, "FEEDBACK LEVEL"},  // "max N": from the design minimum
        {"Delay LCR", 1, 0, 7150, "LCH DELAY"},
        {"Echo", 6, 0, 3550, "LCH DELAY2"},
        {"Distortion", 6, 0, 40, ""},  // a bound under an empty caption
        {"Delay LCR", 8, 0, 127, ""},  // left out: the design bounds
        {"Karaoke1", 5, 0, 127, ""},
        {"3Band EQ(Mono)", 2, 28, 54, "EQ MID FREQUENCY"},  // a knob of 0-7150 by design
        {"Hall1", 2, 0, 10, "DIFFUSION"},
        {"Amp Simulator", 2, 0, 3, "AMP TYPE"},
        {"Tremelo", 14, 4, 124, "LFO PHASE DIFF"},
    };
    for (const Case& c : cases) {
        const TypeSelection s = select(Block::Variation, c.type);
        const Bound* b = boundOf(s, c.parameter);
        // Ends the test at the first missing bound, since the lines below read through the
        // pointer. Later cases are then not checked in that run.
        ASSERT_NE(b, nullptr) << c.type << " " << c.parameter;
        EXPECT_EQ(b->min, c.min) << c.type << " " << c.parameter;
        EXPECT_EQ(b->max, c.max) << c.type << " " << c.parameter;
        EXPECT_EQ(captionOn(s, c.parameter - 1), c.caption) << c.type;
    }
}

// A MIDI data byte has seven bits, so a one-byte parameter must stop at 127. Two-byte parameters
// may go up to 7150, which in seven-bit halves is 55 and 110, as 55 * 128 + 110 = 7150. The size
// check asks for a bound on each of the sixteen parameters, or for none when the type has no
// captions.
TEST(EffectLayouts, NoVariationBoundLetsADataByteReach80Hex) {
    for (int i = 0; i < int(info(Block::Variation).types.size()); ++i) {
        const TypeSelection s = selection(Block::Variation, i);
        EXPECT_EQ(s.bounds.size(), s.captions ? 16u : 0u) << i;  // every parameter knob, or none
        for (const Bound& b : s.bounds) {
            const Cell* cell = cellOf(Block::Variation, b.member);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->parameter, b.parameter);
            const int limit = cell->dataBytes == 2 ? 7150 : 127;
            for (int end : {b.min, b.max}) EXPECT_TRUE(end >= 0 && end <= limit) << i << " parameter " << b.parameter;
        }
    }
}

// ---- panel grids

std::vector<int> members(Block block) {
    // Gives each knob one number to compare: the address of its parameter or, for the send knob,
    // its send value. The send values here are 0, 2 and -1, so the last number in a list must not
    // be read as an address.
    std::vector<int> all;
    for (const Cell& cell : info(block).grid) all.push_back(cell.role == Role::Send ? cell.send : cell.address);
    return all;
}

// The order is part of the contract, so the lists are compared as sequences and not as sets. The
// gaps are expected too: reverb goes from 13 to 16, chorus from 46 to 48, and variation from 87 to
// 112.
TEST(EffectGrids, KnobsInPresetCellOrderWithTheSendKnobLast) {
    EXPECT_EQ(members(Block::Reverb),
              (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21, 0}));
    EXPECT_EQ(members(Block::Chorus),
              (std::vector<int>{34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 48, 49, 50, 51, 52, 2}));
    EXPECT_EQ(members(Block::Variation),
              (std::vector<int>{66, 68, 70, 72, 74, 76, 78, 80, 82, 84, 86, 87, 112, 113, 114, 115, 116, 117, -1}));
    for (Block block : Blocks) EXPECT_EQ(info(block).grid.back().role, Role::Send);
}

// Parameters 1 to 10 of the variation block take two bytes each, so their addresses go up in twos
// from 66 to 84. Parameters 11 to 16 take one byte and run from 112 to 117. The knobs at 86 and 87
// fit neither formula and are passed over by the role check.
TEST(EffectGrids, ParameterKnobsLabelsAndDataBytesFollowTheAddressMap) {
    for (const Cell& cell : info(Block::Variation).grid) {
        if (cell.role != Role::Parameter) continue;
        const int n = cell.parameter;
        EXPECT_EQ(cell.address, n <= 10 ? 64 + 2 * n : 101 + n);
        EXPECT_EQ(cell.label, n - 1);
        EXPECT_EQ(cell.dataBytes, n <= 10 ? 2 : 1);
    }
    for (const Cell& cell : info(Block::Reverb).grid)
        if (cell.role == Role::Parameter) {
            EXPECT_EQ(cell.label, cell.parameter - 1);
        }
    // This knob has a role of its own, so the loops above do not reach it. Its label of 10 is what
    // puts the SEND TO REV caption over it.
    const Cell* sendToReverb = cellOf(Block::Chorus, 46);
    ASSERT_NE(sendToReverb, nullptr);
    EXPECT_EQ(sendToReverb->role, Role::SendToReverb);
    EXPECT_EQ(sendToReverb->label, 10);
}

// These are the knob's own limits and starting value, before a type narrows them. Variation member
// 68, for example, runs from 0 to 7150 here, while 3Band EQ(Mono) cuts the same knob, parameter 2,
// to 28 to 54. Some minimums are 1 or 34, so a lower limit of 0 cannot be assumed.
TEST(EffectGrids, DesignBoundsAndPositions) {
    struct Case {
        Block block;
        int member, min, max, initial;
    };
    const Case cases[] = {
        {Block::Reverb, 2, 0, 69, 0},        {Block::Reverb, 6, 34, 60, 60},     {Block::Reverb, 11, 1, 127, 63},
        {Block::Reverb, 13, 0, 127, 63},     {Block::Reverb, 17, 0, 3, 3},       {Block::Reverb, 20, 1, 127, 63},
        {Block::Chorus, 34, 0, 127, 1},      {Block::Chorus, 36, 0, 127, 64},    {Block::Chorus, 41, 0, 127, 0},
        {Block::Chorus, 45, 0, 127, 64},     {Block::Variation, 66, 0, 7150, 0}, {Block::Variation, 68, 0, 7150, 0},
        {Block::Variation, 70, 0, 127, 0},   {Block::Variation, 72, 0, 127, 63}, {Block::Variation, 86, 0, 127, 63},
        {Block::Variation, 117, 0, 127, 63},
    };
    for (const Case& c : cases) {
        const Cell* cell = cellOf(c.block, c.member);
        ASSERT_NE(cell, nullptr) << c.member;
        EXPECT_EQ(cell->min, c.min) << c.member;
        EXPECT_EQ(cell->max, c.max) << c.member;
        EXPECT_EQ(cell->initial, c.initial) << c.member;
    }
    for (Block block : Blocks) {
        // The send knob is the last cell in each grid, which is why back() finds it, and it starts
        // at 64 in all three blocks.
        EXPECT_EQ(info(block).grid.back().initial, 64);
        for (const Cell& cell : info(block).grid)
            if (cell.dataBytes == 1) {
                EXPECT_LE(cell.max, 127) << cell.address;
            }
    }
}

}  // namespace
}  // namespace velto::effects
