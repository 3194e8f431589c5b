#include "shell/command_line.h"

namespace velto {

std::optional<std::string> commandLineReply(const std::vector<std::string>& arguments, const std::string& version) {
    for (const std::string& argument : arguments) {
        if (argument == "--version" || argument == "-v") return "Velto " + version + "\n";
        if (argument == "--help" || argument == "-h")
            return "Usage: velto [--version] [--help]\n"
                   "Velto edits a QS300 user voice of a Yamaha XG sound module on a front panel\n"
                   "and sends every edit to the module over MIDI. Choose the MIDI ports in\n"
                   "Midi > Setup; the settings live in the per-user Velto.ini.\n"
                   "\n"
                   "  -v, --version  print the version and exit\n"
                   "  -h, --help     print this help and exit\n";
    }
    return std::nullopt;
}

}  // namespace velto
