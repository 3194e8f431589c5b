#pragma once

// The command line's voice-file tools, on the readers and writers the File
// menu uses. Each writes what it found on `out`, each problem as one line on
// `err` naming the file, and returns an ExitStatus.

#include <iosfwd>
#include <span>
#include <string>

namespace velto {

// For each file and each voice dump in it: the dump's own voice number
// (counted from 1, as the panel's PRESET shows it), name, length in bytes and
// whether its checksum is right. ExitProblem when a file cannot be read,
// holds no voice, is cut off or broken, or a checksum is wrong.
int checkVoiceFiles(std::span<const std::string> paths, std::ostream& out, std::ostream& err);

// `IN OUT`: every voice dump of IN written to OUT as a bank file, a .mid or a
// .syx as OUT's extension says, each voice under its own voice number and
// with a checksum of its own (a wrong one in IN is said on `err`).
int convertVoiceFile(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace velto
