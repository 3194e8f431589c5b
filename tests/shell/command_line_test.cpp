#include <gtest/gtest.h>

#include "shell/command_line.h"

namespace velto {
namespace {

TEST(CommandLine, VersionAndHelpAnswerAndAnythingElseStartsTheEditor) {
    EXPECT_EQ(commandLineReply({"velto", "--version"}, "1.2.3"), "Velto 1.2.3\n");
    EXPECT_EQ(commandLineReply({"velto", "-v"}, "1.2.3"), "Velto 1.2.3\n");
    const auto help = commandLineReply({"velto", "-platform", "offscreen", "--help"}, "1.2.3");
    ASSERT_TRUE(help);
    EXPECT_EQ(help->rfind("Usage: velto", 0), 0u);
    EXPECT_EQ(commandLineReply({"velto"}, "1.2.3"), std::nullopt);
    EXPECT_EQ(commandLineReply({"velto", "-platform", "xcb"}, "1.2.3"), std::nullopt);
}

}  // namespace
}  // namespace velto
