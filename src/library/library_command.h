#pragma once

// `velto library [--library FILE] import PATH... | search TEXT | export TEXT OUT.syx`:
// the library on the command line, with no window and no MIDI.

#include <iosfwd>
#include <span>
#include <string>

namespace velto {

// Writes its findings on `out`, one line per problem on `err`, and returns an ExitStatus.
int runLibraryCommand(std::span<const std::string> arguments, std::ostream& out, std::ostream& err);

}  // namespace velto
