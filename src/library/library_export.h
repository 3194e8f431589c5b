#pragma once

// Library voices out as files the editor's loaders read back: banks of 32
// voices as .syx, or one .mid holding them all.

#include <span>
#include <string>
#include <vector>

#include "midi/bytes.h"

namespace velto {

struct ExportOutcome {
    std::vector<std::string> files;  // written, in order
    std::string error;               // why the writing stopped; empty when all was written
};

// To a target ending in .mid: one file with every voice. Otherwise banks of
// 32 as .syx: the target itself for up to 32 voices, else NAME-1.syx,
// NAME-2.syx and on beside it. Each voice goes to the slot of its place in
// its bank.
ExportOutcome exportVoices(std::span<const Bytes> images, const std::string& target);

bool isMidiFileName(const std::string& path);

}  // namespace velto
