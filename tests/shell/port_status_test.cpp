#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "support/form_fixture.h"

namespace velto {
namespace {

using test::FormTest;

TEST_F(FormTest, InputDropsAndPortLossReachTheStatusLine) {
    host.in.dropped = 5;
    host.in.onMessage();
    EXPECT_NE(form.statusText.caption().find("5 messages"), std::string::npos);
    form.statusText.setCaption("");
    host.in.onMessage();  // taken once: the next turn has nothing to say
    EXPECT_EQ(form.statusText.caption(), "");

    host.out.onStatus("The JACK server has gone away.");
    EXPECT_EQ(form.statusText.caption(), "The JACK server has gone away.");
    host.in.onStatus("The JACK server is back.");
    EXPECT_EQ(form.statusText.caption(), "The JACK server is back.");
}

// Whole QS300 voice dumps: F0 43 0n 4B .. F7.
int voiceDumps(const std::vector<Bytes>& sent) {
    return int(std::count_if(sent.begin(), sent.end(), [](const Bytes& m) {
        return m.size() > 300 && m[0] == 0xF0 && m[1] == 0x43 && m[3] == 0x4B;
    }));
}

// Messages the MIDI system's loss kept from the module: the user is offered
// the edited voice again, or with a bank loaded, the whole bank.
TEST_F(FormTest, MessagesLostWithTheMidiSystemOfferTheVoiceOrTheBankAgain) {
    using Answer = Dialogs::Answer;
    const struct {
        bool bankLoaded;
        Answer answer;
        int dumps;
    } cases[] = {
        {false, Answer::Yes, 1}, {false, Answer::No, 0},    {true, Answer::Yes, 32},
        {true, Answer::No, 1},   {true, Answer::Cancel, 0},
    };
    for (int slot = 0; slot < int(BankVoices); ++slot) form.bank.storeImage(slot, form.voice.currentVoice);
    for (const auto& c : cases) {
        form.session.bankLoaded = c.bankLoaded;
        host.dialogs.shown.clear();
        host.dialogs.answers = {c.answer};
        host.out.sent.clear();

        host.out.onMessagesLost(7);

        ASSERT_EQ(host.dialogs.shown.size(), 1u);
        EXPECT_NE(host.dialogs.shown[0].find("7 messages did not reach the module"), std::string::npos)
            << host.dialogs.shown[0];
        EXPECT_EQ(voiceDumps(host.out.sent), c.dumps) << c.bankLoaded << " " << int(c.answer);
    }
}

TEST(PortStatus, PortsThatOutliveTheWindowCallNothingOfIt) {
    test::MemoryPlatform host;
    auto form = std::make_unique<VeltoWindow>(host.platform());
    form->startUp();
    form.reset();
    EXPECT_FALSE(host.in.onMessage);
    EXPECT_FALSE(host.in.onStatus);
    EXPECT_FALSE(host.out.onStatus);
    EXPECT_FALSE(host.out.onMessagesLost);
}

}  // namespace
}  // namespace velto
