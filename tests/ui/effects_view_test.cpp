/*
 * Runs single effect panels over a started form, without the main window, and checks that
 * captions, knobs and MIDI output follow the chosen type. A choice enters either through the list
 * widget or through the form's model; the panel has to show both. The fixture starts the form
 * before a test builds its view, so the view opens on the start-up types.
 */
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <QAccessible>

#include "effects/ui/effects_view.h"
#include "widgets/knob_widget.h"
#include "shell/velto_window.h"
#include "support/memory_platform.h"

namespace velto {
namespace {

class EffectViewTest : public ::testing::Test {
protected:
    test::MemoryPlatform host;
    VeltoWindow form{host.platform()};

    void SetUp() override {
        form.startUp();
        // Start-up's own messages are dropped, so a message found later comes from the test's
        // choice.
        host.out.sent.clear();
    }
};

TEST_F(EffectViewTest, ChoosingATypeInTheListRelabelsItsKnobsAndSendsTheType) {
    ui::EffectPanelView view(form.effects, effects::Block::Variation);
    view.resize(663, 127);
    view.show();
    auto* list = view.findChild<QComboBox*>("VARLIST");
    auto* third = view.findChild<QLabel*>("RevLab(18)");
    ASSERT_TRUE(list && third);
    EXPECT_EQ(list->currentText(), "Delay LCR");
    EXPECT_EQ(third->text(), "CCH DELAY");

    list->setFocus();
    // Down on the closed list moves the choice by one row, as a user's key would, so the change
    // travels from widget to model.
    QTest::keyClick(list, Qt::Key_Down);  // the next type, "Delay LR"
    EXPECT_EQ(form.effects.variationList.text(), "Delay LR");
    EXPECT_EQ(third->text(), "FEEDBACK DELAY1");
    ASSERT_FALSE(host.out.sent.empty());
    EXPECT_EQ(hexText(host.out.sent.back()), "F0 43 10 4C 02 01 40 06 00 F7");
}

TEST_F(EffectViewTest, ReverbListChoiceEmptiesTheRoomCaptions) {
    ui::EffectPanelView view(form.effects, effects::Block::Reverb);
    view.resize(663, 127);
    view.show();
    auto* list = view.findChild<QComboBox*>("REVLIST");
    auto* width = view.findChild<QLabel*>("RevLab(5)");
    ASSERT_TRUE(list && width);
    // Chosen in the model this time, so the caption has to follow a change the widget did not
    // make.
    form.effects.reverbList.select(11);  // Basement
    EXPECT_EQ(width->text(), "WIDTH");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);  // Tunnel, room geometry too
    EXPECT_EQ(width->text(), "WIDTH");
    // From Basement at 11, the first Up gave Tunnel at 10; these two go through White Room at 9 to
    // Plate at 8.
    QTest::keyClick(list, Qt::Key_Up);  // White Room
    QTest::keyClick(list, Qt::Key_Up);  // Plate
    EXPECT_EQ(list->currentText(), "Plate");
    EXPECT_EQ(width->text(), "");
    EXPECT_EQ(hexText(host.out.sent.back()), "F0 43 10 4C 02 01 00 04 00 F7");
}

// A knob the type leaves uncaptioned is not in use: dimmed and disabled, to
// the eye and to assistive technology, until a type captions it again.
TEST_F(EffectViewTest, AKnobTheTypeLeavesUncaptionedIsDimmedUntilATypeUsesIt) {
    ui::EffectPanelView view(form.effects, effects::Block::Reverb);
    view.resize(663, 144);
    view.show();
    const effects::Cell* width = nullptr;
    // Captions are named by label number but knobs by address, so the grid cell with label 5
    // supplies the address of the knob under that caption.
    for (const effects::Cell& cell : effects::info(effects::Block::Reverb).grid)
        if (cell.label == 5) width = &cell;
    ASSERT_NE(width, nullptr);
    auto* knob = view.findChild<ui::KnobWidget*>(QString("FX(%1)").arg(width->address));
    auto* caption = view.findChild<QLabel*>("RevLab(5)");
    ASSERT_TRUE(knob && caption);
    // How far the knob's picture stands out from what is behind it (its corner).
    auto standingOut = [knob] {
        // Sums each pixel's grey distance from the corner pixel. A flat picture gives 0; a pixel
        // of 200 over a corner of 30 adds 170. Fainter drawing therefore gives a smaller sum.
        const QImage image = knob->grab().toImage();
        const int behind = qGray(image.pixel(0, 0));
        long sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) sum += std::abs(qGray(image.pixel(x, y)) - behind);
        return sum;
    };

    form.effects.reverbList.select(11);  // Basement: WIDTH
    ASSERT_EQ(caption->text(), "WIDTH");
    EXPECT_TRUE(knob->isEnabled());
    const long lit = standingOut();
    form.effects.reverbList.select(8);  // Plate: no fifth caption
    ASSERT_EQ(caption->text(), "");
    EXPECT_FALSE(knob->isEnabled());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(knob)->state().disabled);
    // Dimmed means less than 60 percent of the lit picture's sum, a margin that doesn't depend on
    // exact colours.
    EXPECT_LT(standingOut(), lit * 0.6);
    form.effects.reverbList.select(11);
    EXPECT_TRUE(knob->isEnabled());
}

}  // namespace
}  // namespace velto
