#include <gtest/gtest.h>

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

TEST(PortStatus, PortsThatOutliveTheWindowCallNothingOfIt) {
    test::MemoryPlatform host;
    auto form = std::make_unique<VeltoWindow>(host.platform());
    form->startUp();
    form.reset();
    EXPECT_FALSE(host.in.onMessage);
    EXPECT_FALSE(host.in.onStatus);
    EXPECT_FALSE(host.out.onStatus);
}

}  // namespace
}  // namespace velto
