#include <gtest/gtest.h>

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

    const Cell* pan = cellOf(Block::Reverb, 0x0D);
    const Cell* ret = cellOf(Block::Reverb, 0x0C);
    ASSERT_TRUE(pan && ret);
    EXPECT_EQ(valueText(displayOf(*pan, "PAN"), 63), "L1");
    EXPECT_EQ(valueText(displayOf(*ret, "RETURN"), 64), "64");
    // A caption the layouts do not use there reads as the plain number.
    EXPECT_EQ(displayOf(labelled(Block::Variation, 0), "SOMETHING ELSE"), Display::Plain);
}

}  // namespace
}  // namespace velto::effects
