#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <string>

#include "effects/catalogue.h"

namespace velto::effects {
namespace {

const Cell& labelled(Block block, int label) {
    for (const Cell& cell : info(block).grid)
        if (cell.label == label) return cell;
    throw std::out_of_range("no such caption label");
}

// The panel finds how a knob reads from the caption it shows, so a caption
// must read the same in every layout that puts it over that parameter.
TEST(CatalogueDisplay, EveryCaptionOfEveryTypeReadsAsTheCaptionAlone) {
    for (Block block : Blocks)
        for (int index = 0; index < int(info(block).types.size()); ++index) {
            const TypeSelection chosen = selection(block, index);
            if (!chosen.captions) continue;
            for (const Caption& caption : *chosen.captions)
                EXPECT_EQ(displayOf(labelled(block, caption.label), caption.text), caption.display)
                    << info(block).types[index].text << " " << caption.text;
        }
}

TEST(CatalogueDisplay, DelaysReadInMillisecondsGainsInDecibelsAndPansBySide) {
    const TypeSelection delay = selection(Block::Variation, 9);  // Delay LCR
    ASSERT_TRUE(delay.captions);
    const Caption& lch = (*delay.captions)[0];
    EXPECT_EQ(lch.text, "LCH DELAY");
    EXPECT_EQ(valueText(lch.display, 7150), "715.0 ms");
    const Caption& lowGain = (*delay.captions)[13];
    EXPECT_EQ(lowGain.text, "EQ LOW GAIN");
    EXPECT_EQ(valueText(lowGain.display, 52), "-12 dB");
    EXPECT_EQ(valueTextOf(labelled(Block::Variation, 13), "EQ LOW GAIN", 0), "-12 dB") << "below the range, its end";

    const Cell* pan = cellOf(Block::Reverb, 0x0D);
    const Cell* ret = cellOf(Block::Reverb, 0x0C);
    ASSERT_TRUE(pan && ret);
    EXPECT_EQ(valueText(displayOf(*pan, "PAN"), 63), "L1");
    EXPECT_EQ(valueText(displayOf(*pan, "PAN"), 0), "L63") << "the knob's 0 is the module's 1";
    EXPECT_EQ(valueText(displayOf(*ret, "RETURN"), 64), "64");
    // A caption the layouts do not use there reads as the plain number.
    EXPECT_EQ(displayOf(labelled(Block::Variation, 0), "SOMETHING ELSE"), Display::Plain);
}

// What every parameter caption reads in: its unit, and the numbers that unit
// can take on an XG module (for a balance, how far to one side). A caption
// not listed has no unit and reads as the plain number.
struct Unit {
    std::regex text;
    double lowest, highest;
};

const std::map<std::string, Unit>& units() {
    static const Unit seconds{std::regex(R"(\d+\.\d s)"), 0.3, 30};
    static const Unit delay{std::regex(R"(\d+\.\d ms)"), 0, 715};
    static const Unit hertz{std::regex(R"(\d+ Hz|\d+\.\d kHz)"), 20, 20000};
    static const Unit filter{std::regex(R"(Thru|\d+ Hz|\d+\.\d kHz)"), 20, 20000};
    static const Unit lfo{std::regex(R"(\d+\.\d\d? Hz)"), 0, 39.7};
    static const Unit gain{std::regex(R"([+-]?\d+ dB)"), -12, 12};
    static const Unit degrees{std::regex("[+-]?\\d+\u00B0"), -180, 180};
    static const Unit dryWet{std::regex(R"(D\d+>W|D=W|D<W\d+)"), 0, 63};
    static const Unit balance{std::regex(R"(E\d+>R|E=R|E<R\d+)"), 0, 63};
    static const Unit offset{std::regex(R"([+-]?\d+)"), -63, 63};
    static const std::map<std::string, Unit> byCaption{
        {"REVERB TIME", seconds},    {"INITIAL DELAY", delay},    {"REV DELAY", delay},
        {"DELAY TIME", delay},       {"DELAY OFFSET", delay},     {"LCH DELAY", delay},
        {"RCH DELAY", delay},        {"CCH DELAY", delay},        {"FEEDBACK DELAY", delay},
        {"FEEDBACK DELAY1", delay},  {"FEEDBACK DELAY2", delay},  {"LCH DELAY2", delay},
        {"RCH DELAY2", delay},       {"L>R DELAY", delay},        {"R>L DELAY", delay},
        {"EQ LOW FREQUENCY", hertz}, {"EQ MID FREQUENCY", hertz}, {"EQ HIGH FREQUENCY", hertz},
        {"HPF CUT OFF", filter},     {"HPF CUTOFF", filter},      {"LPF CUT OFF", filter},
        {"LPF CUTOFF", filter},      {"LFO FREQUENCY", lfo},      {"EQ LOW GAIN", gain},
        {"EQ MID GAIN", gain},       {"EQ HIGH GAIN", gain},      {"LFO PHASE DIFFERENCE", degrees},
        {"LFO PHASE DIFF", degrees}, {"DRY/WET", dryWet},         {"ER/REV BALANCE", balance},
        {"FEEDBACK LEVEL", offset},  {"LCH FB LEVEL", offset},    {"RCH FB LEVEL", offset},
    };
    return byCaption;
}

// The number in a reading, in the unit's base ("1.2 kHz" is 1200); none in "Thru" or "D=W".
std::optional<double> numberIn(const std::string& text) {
    std::smatch found;
    if (!std::regex_search(text, found, std::regex(R"([+-]?\d+(\.\d+)?)"))) return std::nullopt;
    return std::stod(found.str()) * (text.find("kHz") != std::string::npos ? 1000 : 1);
}

// Every parameter of every type, at both ends of its knob and of the range
// its layout gives it, reads in its unit and never past what the module can be set to.
TEST(CatalogueDisplay, EveryParameterAtItsRangeEndsReadsInItsUnitAndNeverAnImpossibleValue) {
    int checked = 0;
    for (Block block : Blocks)
        for (int index = 0; index < int(info(block).types.size()); ++index) {
            const TypeSelection chosen = selection(block, index);
            if (!chosen.captions) continue;
            for (const Caption& caption : *chosen.captions) {
                const Cell& cell = labelled(block, caption.label);
                if (cell.role != Role::Parameter) continue;
                int low = cell.min, high = cell.max;  // the knob's ends: the design bounds, or the type's
                for (const Bound& bound : chosen.bounds)
                    if (bound.parameter == cell.parameter) low = bound.min, high = bound.max;
                const auto unit = units().find(std::string(caption.text));
                for (int value : {low, high, 0, 127}) {
                    const std::string text = valueTextOf(cell, caption.text, value);
                    const std::string where = std::string(info(block).types[index].text) + " " +
                                              std::string(caption.text) + " at " + std::to_string(value) + ": " + text;
                    if (unit == units().end()) {
                        EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d+)"))) << where;
                        continue;
                    }
                    EXPECT_TRUE(std::regex_match(text, unit->second.text)) << where;
                    if (const auto number = numberIn(text)) {
                        EXPECT_GE(*number, unit->second.lowest) << where;
                        EXPECT_LE(*number, unit->second.highest) << where;
                    }
                    ++checked;
                }
            }
        }
    EXPECT_GT(checked, 500);
}

}  // namespace
}  // namespace velto::effects
