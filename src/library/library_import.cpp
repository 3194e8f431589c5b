/*
 * Gathers voice files from the given paths and stores their voices in the library, keeping counts
 * and problems on the way. The list of files is settled first, so the total for the progress is
 * known before any file is read. Each file is then parsed, checked dump by dump and added within a
 * transaction of its own. A file that fails becomes a problem in the report, and the run goes on
 * with the next one.
 */
#include "library/library_import.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "library/voice_facts.h"
#include "voice/dump_format.h"
#include "voice/file_io.h"
#include "voice/voice_reading.h"

namespace velto {

namespace fs = std::filesystem;

namespace {

bool isVoiceFileName(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return extension == ".mid" || extension == ".midi" || extension == ".syx";
}

// An error in opening or advancing the walk ends it, but the files found until then are still
// handed on beside the problem. A file whose type cannot be told is passed over without a word,
// since the increment that follows sets the error anew.
void addFolder(const fs::path& folder, std::vector<std::string>& files, std::vector<ImportProblem>& problems) {
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, fs::directory_options::skip_permission_denied, error);
    std::vector<std::string> found;
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error))
        if (walk->is_regular_file(error) && isVoiceFileName(walk->path())) found.push_back(walk->path().string());
    if (error) problems.push_back({folder.string(), "the folder cannot be read: " + error.message(), true});
    // Directory order is unspecified; sorting makes the files of a folder come in the same order
    // on each run. Folders given one after another keep the order of the arguments.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
}

// Why a dump the reader found is not taken; empty when it is.
std::string refusalOf(const FoundDump& dump, std::size_t place) {
    const std::string which = "voice " + std::to_string(place) + " " + atByte(dump.offset);
    // Asked first, so that the checksum is worked out only over a message accepted as a voice
    // dump.
    if (!isVoiceDump(dump.message))
        return which + " is " + std::to_string(dump.message.size()) + " bytes long, where a voice dump is " +
               std::to_string(DumpSize);
    if (!dumpChecksumValid(dump.message)) return which + " has a wrong checksum";
    return {};
}

struct FileOutcome {
    std::size_t voices = 0, added = 0, duplicates = 0;
    std::vector<std::string> refusals;
    std::string failure;  // why nothing of the file was taken
    bool unreadable = false;
};

FileOutcome importFile(VoiceLibrary& library, const std::string& path) {
    FileOutcome outcome;
    const FileBytes file = readFileBytes(path);
    if (!file.error.empty()) {
        outcome.failure = file.error;
        outcome.unreadable = true;
        return outcome;
    }
    const DumpRead read = readVoiceFile(file.bytes, voiceFileKind(path));
    // A file that reads well but holds no voice is not a problem; its zero voices put it under
    // withoutVoices in importPaths.
    if (read.status == ReadStatus::NoVoiceDump) return outcome;
    // An incomplete read refuses the whole file, even when some dumps were found. It leaves
    // unreadable false, so it does not fail the command.
    if (!read.complete()) {
        outcome.failure = read.message;
        return outcome;
    }
    // The stored source must not depend on the working directory: ../a.syx given in /home/x is
    // kept as /home/a.syx.
    const std::string source = fs::absolute(path).lexically_normal().string();
    try {
        sql::Transaction transaction(library.database());
        for (std::size_t i = 0; i < read.dumps.size(); ++i) {
            const FoundDump& dump = read.dumps[i];
            // A refused dump does not hold back the others. Numbering goes by place in the file,
            // so when voice 2 is refused the next is still stored as 3.
            if (std::string refusal = refusalOf(dump, i + 1); !refusal.empty()) {
                outcome.refusals.push_back(std::move(refusal));
                continue;
            }
            // span::first requires slotBytes to hold at least VoiceSize bytes.
            const auto image = std::span(dump.slotBytes).first(VoiceSize);
            const AddedVoice added = library.add(image, {"file", source, int(i + 1), voiceFacts(image).name, 0});
            ++outcome.voices;
            ++(added.isNew ? outcome.added : outcome.duplicates);
        }
        transaction.commit();
    } catch (const sql::Error& e) {
        // The commit was not completed, so the counts and refusals gathered so far must go too, or
        // the report would claim voices the library does not have.
        outcome = {};
        outcome.failure = std::string("the library could not take it: ") + e.what();
        outcome.unreadable = true;
    }
    return outcome;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

}  // namespace

bool ImportReport::anyUnreadable() const {
    return std::any_of(problems.begin(), problems.end(), [](const ImportProblem& p) { return p.unreadable; });
}

std::vector<std::string> voiceFilesIn(std::span<const std::string> paths, std::vector<ImportProblem>& problems) {
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code error;
        // The overload with an error code gives a missing path a "not found" status instead of
        // throwing, which leads to the last branch below.
        const fs::file_status status = fs::status(path, error);
        // Only the folder walk filters by extension. Repeats are kept: a file named outright and
        // also lying in a named folder is listed twice.
        if (fs::is_directory(status)) addFolder(path, files, problems);
        else if (fs::exists(status)) files.push_back(path);
        else problems.push_back({path, "there is no such file or folder", true});
    }
    return files;
}

ImportReport importPaths(VoiceLibrary& library, std::span<const std::string> paths,
                         const std::function<void(const ImportProgress&)>& progress, const std::atomic<bool>* cancel) {
    ImportReport report;
    const std::vector<std::string> files = voiceFilesIn(paths, report.problems);
    ImportProgress done{0, files.size(), 0};
    for (const std::string& path : files) {
        // Looked at between files only, so a file once begun is finished and its voices and counts
        // stay.
        if (cancel && cancel->load()) {
            report.cancelled = true;
            break;
        }
        FileOutcome outcome = importFile(library, path);
        ImportCounts& counts = report.counts;
        ++counts.files;
        counts.voices += outcome.voices;
        counts.added += outcome.added;
        counts.duplicates += outcome.duplicates;
        // Files that failed, or had each of their dumps refused, count here as well.
        if (outcome.voices == 0) ++counts.withoutVoices;
        if (!outcome.failure.empty()) report.problems.push_back({path, outcome.failure, outcome.unreadable});
        else if (!outcome.refusals.empty())
            report.problems.push_back({path, joined(outcome.refusals) + "; not imported", false});
        ++done.filesDone;
        done.voicesFound += outcome.voices;
        if (progress) progress(done);
    }
    return report;
}

std::string summaryLine(const ImportCounts& counts) {
    return std::to_string(counts.voices) + " voices in " + std::to_string(counts.files) +
           " files: " + std::to_string(counts.added) + " new, " + std::to_string(counts.duplicates) + " duplicates, " +
           std::to_string(counts.withoutVoices) + " files without voices";
}

std::string problemLine(const ImportProblem& problem) { return problem.path + ": " + problem.reason; }

}  // namespace velto
