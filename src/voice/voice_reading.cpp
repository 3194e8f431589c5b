/*
 * Picks the reader for a voice file from its path and returns at most the requested number of
 * dumps. A .syx goes to a single reader; a .mid gets a second, structural read only when the first
 * finds no dump.
 */
#include "voice/voice_reading.h"

#include <algorithm>
#include <cctype>

#include "voice/bank_file.h"
#include "voice/smf_sysex.h"
#include "voice/syx_file.h"

namespace velto {

namespace {

bool startsAsMidiFile(std::span<const std::uint8_t> file) {
    constexpr std::uint8_t Id[] = {'M', 'T', 'h', 'd'};
    return file.size() >= 4 && std::equal(std::begin(Id), std::end(Id), file.begin());
}

DumpRead firstOf(DumpRead read, std::size_t limit) {
    // Only ever shrinks: a shorter list is not padded, and the read's status stays as it was.
    if (read.dumps.size() > limit) read.dumps.resize(limit);
    return read;
}

}  // namespace

VoiceFileKind voiceFileKind(std::string_view path) {
    constexpr std::string_view Syx = ".syx";
    // Without this, a path under four characters would wrap the substr offset and make it throw.
    if (path.size() < Syx.size()) return VoiceFileKind::Mid;
    const std::string_view end = path.substr(path.size() - Syx.size());
    const bool syx = std::equal(end.begin(), end.end(), Syx.begin(),
                                [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return syx ? VoiceFileKind::Syx : VoiceFileKind::Mid;
}

DumpRead readVoiceFile(std::span<const std::uint8_t> file, VoiceFileKind kind, std::size_t limit) {
    if (kind == VoiceFileKind::Syx) return firstOf(readSyxDumps(file), limit);
    DumpRead scan = scanMidDumps(file, limit);
    // Success and all other failures end here.
    if (scan.status != ReadStatus::NoVoiceDump) return scan;
    DumpRead structure = readSmfDumps(file);
    if (structure.complete()) return firstOf(std::move(structure), limit);
    // A MIDI file broken where a dump should be read says where.
    if (startsAsMidiFile(file) && structure.status != ReadStatus::NoVoiceDump)
        return readFailure(structure.status, structure.where,
                           scan.message + "; read as a MIDI file, " + structure.message);
    return scan;
}

}  // namespace velto
