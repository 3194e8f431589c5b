#pragma once

// What the program answers on the command line without opening a window or
// MIDI port: --version, --help, and the subcommands that work on files.

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velto {

// A subcommand, run with the arguments after its name. It writes what it
// found on `out`, each problem as one line on `err`, and returns an
// ExitStatus.
using SubcommandRun = int (*)(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

struct Subcommand {
    const char* name;
    const char* usage;    // its arguments, as --help and a usage error show them
    const char* summary;  // what it does, one line
    std::size_t minArguments;
    std::size_t maxArguments;
    SubcommandRun run;
};

// Every subcommand, in the order --help lists them.
std::span<const Subcommand> subcommands();

// The exit status of what the command line asks for (the arguments after the
// program's name), or nothing: then the editor starts, and the toolkit reads
// whatever else the command line holds.
std::optional<int> runCommandLine(const std::vector<std::string>& arguments, const std::string& version,
                                  std::ostream& out, std::ostream& err);

}  // namespace velto
