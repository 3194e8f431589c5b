/*
 * Answers a command line in the terminal or hands it on to the editor. The version and help
 * options are looked for first, then the first argument is matched against a constant table of
 * subcommands, which also supplies the help text and the allowed argument counts. A result with a
 * value is the exit status; an empty one means the editor should start.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <limits>
#include <ostream>

#include "controls/exit_status.h"
#include "library/library_command.h"
#include "module/song_setup.h"
#include "programmer/file_tools.h"

namespace velto {

namespace {

// No argument count can exceed this, so as a maximum it switches the upper check off.
constexpr std::size_t AnyCount = std::numeric_limits<std::size_t>::max();

// The two numbers bound the arguments after the command's name, options included: song-setup takes
// 2 for its files and up to 4 because --tempo and its value count as two. A count of 3 passes here
// and is left to songSetupCommand to judge.
constexpr Subcommand Subcommands[] = {
    {"check", "FILE...", "list each voice of each bank, preset or SysEx file and whether its checksum is right", 1,
     AnyCount, checkVoiceFiles},
    {"convert", "IN OUT", "write a bank or a voice as .mid or .syx, as OUT's extension says", 2, 2, convertVoiceFile},
    {"song-setup", "[--tempo BPM] BANK OUT.mid",
     "write a MIDI file that puts the bank into the module's user voices when a song starts (120 bpm unless given)", 2,
     4, songSetupCommand},
    {"library", "[--library FILE] import PATH... | search TEXT | export TEXT OUT.syx",
     "import voice files and folders into the voice library, list the voices a text finds, or write them as banks", 1,
     AnyCount, runLibraryCommand},
};

// Names must match exactly, case included. The pointer leads into the static table, so it stays
// valid; null means an unknown name.
const Subcommand* findSubcommand(const std::string& name) {
    const auto found = std::find_if(std::begin(Subcommands), std::end(Subcommands),
                                    [&name](const Subcommand& command) { return name == command.name; });
    return found == std::end(Subcommands) ? nullptr : found;
}

void writeHelp(std::ostream& out) {
    out << "Usage: velto [--version] [--help]\n"
           "       velto COMMAND ARGUMENTS...\n"
           "Velto edits a QS300 user voice of a Yamaha XG sound module on a front panel\n"
           "and sends every edit to the module over MIDI. Choose the MIDI ports in\n"
           "Midi > Setup; the settings live in the per-user Velto.ini.\n"
           "\n"
           "  -v, --version  print the version and exit\n"
           "  -h, --help     print this help and exit\n"
           "\n"
           "Commands (no window, no MIDI; each problem is one line on stderr;\n"
           "exit status 0 when all is right, 1 when a file is wrong, 2 on wrong usage):\n";
    for (const Subcommand& command : Subcommands)
        out << "  velto " << command.name << ' ' << command.usage << "\n      " << command.summary << "\n";
}

int runSubcommand(const Subcommand& command, std::span<const std::string> arguments, std::ostream& out,
                  std::ostream& err) {
    // Checked before the call, so a command's function can count on at least its minimum of
    // arguments when started from here.
    if (arguments.size() < command.minArguments || arguments.size() > command.maxArguments) {
        err << "velto " << command.name << ": wrong number of arguments; usage: velto " << command.name << ' '
            << command.usage << '\n';
        return ExitUsage;
    }
    return command.run(arguments, out, err);
}

}  // namespace

std::span<const Subcommand> subcommands() { return Subcommands; }

std::optional<int> runCommandLine(const std::vector<std::string>& arguments, const std::string& version,
                                  std::ostream& out, std::ostream& err) {
    // The whole line is searched before a command is chosen, so "check a.syx --help" prints the
    // help and checks nothing. With both options given, the earlier one wins.
    for (const std::string& argument : arguments) {
        if (argument == "--version" || argument == "-v") {
            out << "Velto " << version << '\n';
            return ExitSuccess;
        }
        if (argument == "--help" || argument == "-h") {
            writeHelp(out);
            return ExitSuccess;
        }
    }
    // Options of the toolkit ("-platform offscreen") start the editor.
    if (arguments.empty() || arguments.front().starts_with('-')) return std::nullopt;
    // The span leaves out the command's name and views the caller's strings without copying them,
    // so it holds only while that vector lives.
    if (const Subcommand* command = findSubcommand(arguments.front()))
        return runSubcommand(*command, std::span(arguments).subspan(1), out, err);
    err << "velto: there is no command \"" << arguments.front() << "\"; velto --help lists them\n";
    return ExitUsage;
}

}  // namespace velto
