#pragma once

// Whole files in and out, every step checked. A file is written beside its
// target under a temporary name and then renamed over it, so a failed write
// leaves any earlier file whole. The file replaced keeps its permissions, and
// a symbolic link is written through to its target.

#include <string>

#include "midi/bytes.h"

namespace velto {

struct FileBytes {
    Bytes bytes;
    std::string error;  // why the file could not be read; empty when it was
};

FileBytes readFileBytes(const std::string& path);

// Why the file could not be written; empty when it was.
std::string writeFileBytes(const std::string& path, const Bytes& bytes);

}  // namespace velto
