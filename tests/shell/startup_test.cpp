#include <gtest/gtest.h>

#include "shell/frm_velto.h"
#include "support/form_fixture.h"
#include "support/memory_platform.h"

namespace velto {
namespace {

using test::FormTest;
using Sent = std::vector<std::string>;

TEST(StartUp, TheModuleHearsExactlyTheThreeSystemMessages) {
    test::MemoryPlatform host;
    frmVelto form(host.platform());
    form.Main();
    EXPECT_EQ(host.out.take(), (Sent{"F0 43 10 4C 00 00 7E 00 F7", "F0 43 10 4C 00 00 7F 00 F7",
                                     "F0 43 10 4C 02 01 5A 01 F7"}));
    EXPECT_EQ(form.lblVoxName.caption(), "PRESET 1");
    EXPECT_EQ(form.Rename.text(), "Load Bank!");
    EXPECT_EQ(form.PartNo.caption(), "1");
    EXPECT_EQ(form.mnuArpeggiator.caption(), "Sequencer");
    EXPECT_FALSE(form.voice.FirstInit);
    EXPECT_TRUE(form.Form.visible());
    EXPECT_FALSE(form.MidiPanel.visible());
    EXPECT_EQ(form.effects.REVLIST.text(), "Hall1");
    EXPECT_EQ(form.effects.CHORLIST.text(), "Chorus1");
    EXPECT_EQ(form.effects.VARLIST.text(), "Delay LCR");
    EXPECT_TRUE(form.effects.mnuFX3.checked());
    EXPECT_FALSE(form.effects.mnuInsert.at(1).checked());
    EXPECT_TRUE(form.effects.RevPanel.visible());
    EXPECT_FALSE(form.effects.ChrPanel.visible() || form.effects.VarPanel.visible());
}

TEST(StartUp, WithNoOutputDevicesOpensTheDefaultEntry) {
    test::MemoryPlatform host;
    frmVelto form(host.platform());
    form.Main();
    EXPECT_EQ(form.ComboMidiOut.items(), (Sent{"Velto Out"}));
    EXPECT_EQ(host.out.actions, (Sent{"open -1"}));
    EXPECT_EQ(form.ComboMidiIn.items(), (Sent{"None"}));
    EXPECT_FALSE(host.in.isOpen());
}

TEST(StartUp, AnOutputThatFailsToOpenIsReportedAndNothingStops) {
    test::MemoryPlatform host;
    host.out.failOpen = true;
    frmVelto form(host.platform());
    form.Main();
    EXPECT_TRUE(host.out.sent.empty());
    EXPECT_NE(form.StatusText.caption().find("stays closed"), std::string::npos);
    EXPECT_EQ(form.voice.CurrentVoice.size(), 381u);
}

TEST(Unload, ResetsStopsAndClosesTheOutput) {
    test::MemoryPlatform host;
    frmVelto form(host.platform());
    form.Main();
    host.out.actions.clear();
    EXPECT_TRUE(form.Form_QueryUnload());
    form.Form_Unload();
    EXPECT_EQ(host.out.actions, (Sent{"reset", "stop", "close"}));
}

TEST_F(FormTest, ExitSilencesResetsBothPortsThenUnloads) {
    bool unloaded = false;
    form.Unload = [&] { unloaded = true; };
    host.out.actions.clear();
    form.mnuFileItem[3].click();
    EXPECT_EQ(host.out.take(), (Sent{"B0 7B 00"}));
    EXPECT_EQ(host.out.actions, (Sent{"reset", "stop"}));
    EXPECT_EQ(host.in.actions, (Sent{"reset", "stop"}));
    EXPECT_TRUE(unloaded);
}

TEST_F(FormTest, SystemMenuSendsAndMovesItsCheckMarks) {
    form.mnuSystem[2].click();
    form.mnuSystem[2].click();
    EXPECT_EQ(host.out.take(), (Sent{"F0 43 10 4C 00 00 7E 00 F7", "B0 00 3F", "B0 20 00", "C0 00",
                                     "F0 43 10 4C 00 00 7E 00 F7", "B0 00 3F", "B0 20 00", "C0 00"}));
    EXPECT_TRUE(form.mnuSystem[2].checked());
    form.mnuSystem[1].click();
    EXPECT_EQ(host.out.take(), (Sent{"F0 43 10 4C 00 00 7F 00 F7"}));
    EXPECT_TRUE(form.mnuSystem[2].checked());
    form.mnuSystem[0].click();
    EXPECT_EQ(host.out.take(), (Sent{"F0 43 10 4C 00 00 7E 00 F7"}));
    EXPECT_TRUE(form.mnuSystem[0].checked());
    EXPECT_FALSE(form.mnuSystem[2].checked());
}

TEST_F(FormTest, PanicSilencesAllSixteenChannels) {
    form.mnuMIDI[2].click();
    Sent expected;
    for (const char* status : {"B0", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9", "BA", "BB", "BC",
                               "BD", "BE", "BF"})
        expected.push_back(std::string(status) + " 7B 00");
    EXPECT_EQ(host.out.take(), expected);
}

TEST_F(FormTest, GlideSwitchesPortamentoOnAtEveryMove) {
    form.voice.CurrentPart = 2;
    form.Glide.setValue(10);
    form.Glide.setValue(0);
    EXPECT_EQ(host.out.take(), (Sent{"B2 41 40", "B2 05 0A", "B2 41 40", "B2 05 00"}));
}

TEST_F(FormTest, ChannelSelectorSilencesThePartItLeavesAndSetsTheChannel) {
    form.PartSelect.setValue(2);
    EXPECT_EQ(form.PartNo.caption(), "3");
    EXPECT_EQ(form.voice.CurrentPart, 2);
    form.effects.VARSend.setValue(0);
    form.PartSelect.setValue(15);
    EXPECT_EQ(form.PartNo.caption(), "16");
    EXPECT_EQ(host.out.take(), (Sent{"B0 7B 00", "B2 5E 00", "B2 7B 00"}));
    EXPECT_EQ(form.voice.ProgNo, 0);
}

TEST_F(FormTest, UnisonTogglesMonoOnPartOne) {
    form.voice.CurrentPart = 5;
    form.Unison.click();
    EXPECT_EQ(form.Unison.caption(), "MONO");
    form.Unison.click();
    EXPECT_EQ(form.Unison.caption(), "POLY");
    EXPECT_EQ(host.out.take(), (Sent{"F0 43 10 4C 08 00 05 00 F7", "F0 43 10 4C 08 00 05 01 F7"}));
}

}  // namespace
}  // namespace velto
