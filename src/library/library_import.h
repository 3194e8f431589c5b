#pragma once

// Voices into the library from bank, preset and SysEx files, or whole
// folders of them: each file in one transaction, so that a file is in
// whole or not at all, whatever stops the import.

#include <atomic>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "library/voice_library.h"

namespace velto {

struct ImportCounts {
    std::size_t voices = 0;      // voice dumps taken from the files
    std::size_t files = 0;       // files read
    std::size_t added = 0;       // voices the library did not hold
    std::size_t duplicates = 0;  // voices it held already
    std::size_t withoutVoices = 0;
};

struct ImportProblem {
    std::string path;
    std::string reason;
    bool unreadable = false;  // the path itself could not be read (or the library could not take it)
};

struct ImportProgress {
    std::size_t filesDone = 0;
    std::size_t filesFound = 0;
    std::size_t voicesFound = 0;
};

struct ImportReport {
    ImportCounts counts;
    std::vector<ImportProblem> problems;
    bool cancelled = false;
    bool anyUnreadable() const;
};

// The files to read: a file as given, and in a folder (and all folders
// within it) every .mid, .midi and .syx file, in the order of their paths.
std::vector<std::string> voiceFilesIn(std::span<const std::string> paths, std::vector<ImportProblem>& problems);

// Reads every file under `paths` into the library. `progress` hears after
// each file; once `cancel` is set no further file is begun.
ImportReport importPaths(VoiceLibrary& library, std::span<const std::string> paths,
                         const std::function<void(const ImportProgress&)>& progress = {},
                         const std::atomic<bool>* cancel = nullptr);

// "12 voices in 3 files: 9 new, 3 duplicates, 1 files without voices"
std::string summaryLine(const ImportCounts& counts);
// "PATH: REASON"
std::string problemLine(const ImportProblem& problem);

}  // namespace velto
