/*
 * Stores a reverb preset through the window's menus, changes the reverb, then recalls the preset
 * from the same menu entry. The host's recorded dialogs, port actions and MIDI messages show what
 * each trigger did, so they are cleared between steps.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "shell/ui/main_window.h"
#include "support/window_fixture.h"

namespace velto {
namespace {

using test::submenu;

class PresetMenuTest : public test::WindowFixture {
protected:
    void SetUp() override {
        // The base set-up comes first; what it leaves in the records is then cleared, so the exact
        // comparisons below see only the menu's work.
        WindowFixture::SetUp();
        host.out.actions.clear();
        host.in.actions.clear();
        host.dialogs.shown.clear();
    }
};

TEST_F(PresetMenuTest, StoreAndRecallAReverbPresetThroughTheMenus) {
    QMenu* effects = submenu(window.menuBar()->actions(), "Effects");
    ASSERT_NE(effects, nullptr);
    QMenu* reverb = submenu(effects->actions(), "Reverb Presets");
    ASSERT_NE(reverb, nullptr);
    QAction* slot2 = reverb->actions().at(2);

    // Queued before the trigger, which asks for the preset's name and takes this answer.
    host.dialogs.texts = {"Bright"};
    slot2->trigger();
    EXPECT_EQ(host.dialogs.shown, std::vector<std::string>{"text Save Reverb Preset: Store Reverb?"});
    EXPECT_EQ(QString(slot2->text()).remove('&'), "Bright");
    EXPECT_TRUE(slot2->isChecked());
    EXPECT_FALSE(reverb->actions().at(0)->isChecked());
    // The window's own preparation ran first: All Notes Off, both ports reset and stopped.
    ASSERT_EQ(host.out.sent.size(), 1u);
    EXPECT_EQ(hexText(host.out.sent[0]), "B0 7B 00");
    EXPECT_EQ(host.out.actions, (std::vector<std::string>{"reset", "stop"}));
    EXPECT_EQ(host.in.actions, (std::vector<std::string>{"reset", "stop"}));

    form.effects.reverbList.select(8);  // Plate
    form.effects.fxKnobs.at(2).setValue(40);
    host.out.sent.clear();
    // The slot is filled now, and answering No recalls the preset instead of storing over it.
    host.dialogs.answers = {Dialogs::Answer::No};
    slot2->trigger();
    EXPECT_EQ(form.effects.reverbList.text(), "Hall1");
    EXPECT_EQ(form.effects.fxKnobs.at(2).value(), 0);
    // One message from the preparation at index 0, then twenty for the preset at 1 to 20, starting
    // with the type; index 20 is the last.
    ASSERT_EQ(host.out.sent.size(), 1u + 20u);
    EXPECT_EQ(hexText(host.out.sent[1]), "F0 43 10 4C 02 01 00 01 00 F7");
    EXPECT_EQ(hexText(host.out.sent[2]), "F0 43 10 4C 02 01 02 00 F7");
    EXPECT_EQ(hexText(host.out.sent[20]), "B0 5B 40");
}

}  // namespace
}  // namespace velto
