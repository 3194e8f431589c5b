/*
 * Runs the command line in memory, with string streams in place of the terminal, and checks
 * status, output and error text. An empty status means that the arguments ask for no command and
 * the editor should start. Answers go to the output stream, while wrong usage puts one line on the
 * error stream and leaves the output empty.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "controls/exit_status.h"
#include "support/dump_fixtures.h"
#include "support/temp_folder.h"

namespace velto {
namespace {

struct ToolRun {
    std::optional<int> status;
    std::string out, err;
};

ToolRun run(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const auto status = runCommandLine(arguments, "1.2.3", out, err);
    return {status, out.str(), err.str()};
}

TEST(CommandLine, VersionAndHelpAnswerAndToolkitOptionsStartTheEditor) {
    EXPECT_EQ(run({"--version"}).out, "Velto 1.2.3\n");
    EXPECT_EQ(run({"-v"}).status, ExitSuccess);
    // An option meant for the toolkit, with its value, may stand before --help without hiding it.
    const ToolRun help = run({"-platform", "offscreen", "--help"});
    EXPECT_EQ(help.status, ExitSuccess);
    EXPECT_EQ(help.out.rfind("Usage: velto", 0), 0u);
    // Goes through the table of subcommands itself, so a new one that the help text leaves out
    // fails here.
    for (const Subcommand& command : subcommands())
        EXPECT_NE(help.out.find(std::string("velto ") + command.name + " " + command.usage + "\n"), std::string::npos)
            << command.name;
    EXPECT_EQ(run({}).status, std::nullopt);
    EXPECT_EQ(run({"-platform", "xcb"}).status, std::nullopt);
}

TEST(CommandLine, ASubcommandRunsWithItsArgumentsAndWrongUsageIsOneLineAndStatus2) {
    test::TempFolder folder;
    const std::string bank = folder.write("Bank.mid", test::bankMid(1));
    const ToolRun checked = run({"check", bank});
    EXPECT_EQ(checked.status, ExitSuccess);
    EXPECT_EQ(checked.out, bank + ": voice 1 \"Voice 00\", 392 bytes, checksum right\n");

    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } wrong[] = {
        {{"check"}, "velto check: wrong number of arguments; usage: velto check FILE...\n"},
        {{"convert", bank}, "velto convert: wrong number of arguments; usage: velto convert IN OUT\n"},
        {{"convert", bank, "a.syx", "b.syx"},
         "velto convert: wrong number of arguments; usage: velto convert IN OUT\n"},
        {{"chek", bank}, "velto: there is no command \"chek\"; velto --help lists them\n"},
    };
    for (const auto& c : wrong) {
        const ToolRun r = run(c.arguments);
        EXPECT_EQ(r.status, ExitUsage) << c.err;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace velto
