#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include "effects/ui/effects_view.h"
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
    form.effects.reverbList.select(11);  // Basement
    EXPECT_EQ(width->text(), "WIDTH");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);  // Tunnel, room geometry too
    EXPECT_EQ(width->text(), "WIDTH");
    QTest::keyClick(list, Qt::Key_Up);  // White Room
    QTest::keyClick(list, Qt::Key_Up);  // Plate
    EXPECT_EQ(list->currentText(), "Plate");
    EXPECT_EQ(width->text(), "");
    EXPECT_EQ(hexText(host.out.sent.back()), "F0 43 10 4C 02 01 00 04 00 F7");
}

}  // namespace
}  // namespace velto
