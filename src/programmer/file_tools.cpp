/*
 * Checks and converts voice files from the command line. Both tools read through readDumps, which
 * either yields a file's dumps or prints one line on `err` and yields nothing, and both describe a
 * dump through voiceText. The check goes on past a bad file and remembers that it failed, while
 * the conversion ends at a file error and writes its target in a single call.
 */
#include "programmer/file_tools.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "controls/exit_status.h"
#include "voice/file_io.h"
#include "voice/voice_reading.h"
#include "voice/bank_file.h"
#include "voice/syx_file.h"

namespace velto {

namespace {

constexpr std::size_t VoiceNumberByte = 7;  // vv in F0 43 0n 4B 02 7D 11 vv ll

// The read's dumps, or nothing after a line on `err` saying why there are none.
std::optional<std::vector<FoundDump>> readDumps(const char* tool, const std::string& path, std::ostream& err) {
    const FileBytes file = readFileBytes(path);
    if (!file.error.empty()) {
        err << "velto " << tool << ": " << path << ": " << file.error << '\n';
        return std::nullopt;
    }
    DumpRead read = readVoiceFile(file.bytes, voiceFileKind(path));
    if (!read.complete()) {
        err << "velto " << tool << ": " << path << ": " << read.message << '\n';
        return std::nullopt;
    }
    // The dumps are a member of `read`, not a local variable, so without std::move the whole
    // vector would be copied into the result.
    return std::move(read.dumps);
}

// Counts from 0, and voiceText adds 1 for display: a vv of 2 reads as voice 3. A message too short
// to hold the byte counts as 0.
int voiceNumberOf(const FoundDump& dump) {
    return dump.message.size() > VoiceNumberByte ? dump.message[VoiceNumberByte] : 0;
}

// `voice 3 "Warm Pad"`: the name's trailing blanks dropped, bytes that are no
// printable character shown as '?'.
std::string voiceText(const FoundDump& dump) {
    std::string name(dump.slotBytes.begin(), dump.slotBytes.begin() + std::min<std::size_t>(10, dump.slotBytes.size()));
    // Bytes from 0x80 up are caught on either kind of char: signed, they are negative and so below
    // the blank; unsigned, they lie above '~'.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c < ' ' || c > '~'; }, '?');
    // For "Warm Pad  " the last character kept is at 7, so the erase starts at 8. A name of blanks
    // alone gives npos, and npos + 1 wraps to 0, which leaves it empty.
    name.erase(name.find_last_not_of(' ') + 1);
    return "voice " + std::to_string(voiceNumberOf(dump) + 1) + " \"" + name + "\"";
}

// Only the path's letters are lowered, so BANK.SYX matches ".syx", but `extension` itself must be
// given in lower case.
bool endsWith(const std::string& path, std::string_view extension) {
    if (path.size() < extension.size()) return false;
    return std::equal(extension.begin(), extension.end(), path.end() - std::ptrdiff_t(extension.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

int checkVoiceFiles(std::span<const std::string> paths, std::ostream& out, std::ostream& err) {
    int status = ExitSuccess;
    for (const std::string& path : paths) {
        const auto dumps = readDumps("check", path, err);
        if (!dumps) {
            status = ExitProblem;
            continue;
        }
        for (const FoundDump& dump : *dumps) {
            const bool right = dumpChecksumValid(dump.message);
            out << path << ": " << voiceText(dump) << ", " << dump.message.size() << " bytes, checksum "
                << (right ? "right" : "wrong") << '\n';
            if (right) continue;
            err << "velto check: " << path << ": the checksum of " << voiceText(dump) << ' ' << atByte(dump.offset)
                << " is wrong\n";
            status = ExitProblem;
        }
    }
    return status;
}

// `arguments` must hold at least two entries. The target's extension is tested before IN is read,
// so a wrong one ends in ExitUsage with no file touched.
int convertVoiceFile(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
    const std::string& in = arguments[0];
    const std::string& target = arguments[1];
    const bool syx = endsWith(target, ".syx");
    if (!syx && !endsWith(target, ".mid")) {
        err << "velto convert: " << target << ": the file to write must end in .mid or .syx\n";
        return ExitUsage;
    }
    const auto dumps = readDumps("convert", in, err);
    if (!dumps) return ExitProblem;
    std::vector<BankVoice> voices;
    // A wrong checksum is reported but leaves the exit status alone, since the voice is still
    // written.
    for (const FoundDump& dump : *dumps) {
        if (!dumpChecksumValid(dump.message))
            err << "velto convert: " << in << ": the checksum of " << voiceText(dump) << ' ' << atByte(dump.offset)
                << " is wrong; it is written with a right one\n";
        voices.push_back({voiceNumberOf(dump), Bytes(dump.slotBytes.begin(), dump.slotBytes.begin() + VoiceSize)});
    }
    if (const std::string error = writeFileBytes(target, syx ? writeBankSyx(voices) : writeBankMidi(voices));
        !error.empty()) {
        err << "velto convert: " << target << ": " << error << '\n';
        return ExitProblem;
    }
    out << target << ": " << voices.size() << (voices.size() == 1 ? " voice" : " voices") << " written\n";
    return ExitSuccess;
}

}  // namespace velto
