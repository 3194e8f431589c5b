/*
 * Runs one library verb from the command line and turns its result into an exit status. The
 * arguments are checked in full before the database is opened, so a mistyped command touches no
 * library file. The opened library then goes to one of three helpers, which print their findings
 * as plain lines. A database error thrown in a helper is caught in one place and ends as one line
 * on the error stream.
 */
#include "library/library_command.h"

#include <ostream>
#include <vector>

#include "controls/exit_status.h"
#include "library/library_export.h"
#include "library/library_import.h"
#include "library/voice_catalogue.h"

namespace velto {

namespace {

constexpr const char* Usage =
    "usage: velto library [--library FILE] import PATH... | search TEXT | export TEXT OUT.syx";

int usageError(std::ostream& err, const std::string& why) {
    err << "velto library: " << why << "; " << Usage << '\n';
    return ExitUsage;
}

// A refused voice is printed but still ends in ExitSuccess; a path that does not exist is marked
// unreadable and ends in ExitProblem.
int import(VoiceLibrary& library, std::span<const std::string> paths, std::ostream& out) {
    const ImportReport report = importPaths(library, paths);
    for (const ImportProblem& problem : report.problems) out << problemLine(problem) << '\n';
    out << summaryLine(report.counts) << '\n';
    return report.anyUnreadable() ? ExitProblem : ExitSuccess;
}

// No match prints nothing and still counts as success, unlike in exportMatching.
int search(VoiceLibrary& library, const std::string& text, std::ostream& out) {
    VoiceCatalogue catalogue(library);
    for (const LibraryRow* row : catalogue.find(VoiceQuery{.text = text}))
        out << row->name << '\t' << row->category << '\t' << row->firstSource << '\n';
    return ExitSuccess;
}

int exportMatching(VoiceLibrary& library, const std::string& text, const std::string& target, std::ostream& out,
                   std::ostream& err) {
    VoiceCatalogue catalogue(library);
    std::vector<Bytes> images;
    for (const LibraryRow* row : catalogue.find(VoiceQuery{.text = text})) images.push_back(library.image(row->id));
    // For a .syx target exportVoices would make zero banks of an empty list and report no error,
    // so this case has to be caught here.
    if (images.empty()) {
        err << "velto library: no voice matches \"" << text << "\"; nothing was written\n";
        return ExitProblem;
    }
    const ExportOutcome outcome = exportVoices(images, target);
    // Printed before the error is looked at: banks written ahead of a failure stay on disk, and
    // the user should know of them.
    for (const std::string& file : outcome.files) out << file << '\n';
    if (!outcome.error.empty()) {
        err << "velto library: " << outcome.error << '\n';
        return ExitProblem;
    }
    out << images.size() << " voices written\n";
    return ExitSuccess;
}

}  // namespace

int runLibraryCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    std::string path = VoiceLibrary::defaultPath();
    // The option counts only ahead of the verb; after it, the word is taken as an ordinary
    // argument, such as a path to import.
    if (!arguments.empty() && arguments.front() == "--library") {
        if (arguments.size() < 2) return usageError(err, "--library needs a file");
        path = arguments[1];
        arguments = arguments.subspan(2);
    }
    if (arguments.empty()) return usageError(err, "say import, search or export");
    const std::string& verb = arguments.front();
    const auto rest = arguments.subspan(1);
    // A search text is exactly one argument, so several words must be quoted in the shell.
    const bool known = (verb == "import" && !rest.empty()) || (verb == "search" && rest.size() == 1) ||
                       (verb == "export" && rest.size() == 2);
    if (!known)
        return usageError(err, verb == "import" || verb == "search" || verb == "export"
                                   ? "wrong number of arguments for " + verb
                                   : "there is no library command \"" + verb + "\"");
    LibraryState state;
    std::string reason;
    const auto library = VoiceLibrary::open(path, state, reason);
    if (!library) {
        err << "velto library: " << path << ": " << reason << "; it is left as it is\n";
        return ExitProblem;
    }
    try {
        if (verb == "import") return import(*library, rest, out);
        if (verb == "search") return search(*library, rest[0], out);
        return exportMatching(*library, rest[0], rest[1], out, err);
    } catch (const sql::Error& e) {
        err << "velto library: " << path << ": " << e.what() << '\n';
        return ExitProblem;
    }
}

}  // namespace velto
