#pragma once

// The services the editor takes from its host, each behind a small interface
// with a real implementation in the Qt layer and a double in the tests.

#include <cstdint>
#include <optional>
#include <string>

#include "controls/dialogs.h"
#include "midi/ports.h"

namespace velto {

// Per-user store of text values by (application, section, key).
class SettingsStore {
public:
    struct File {
        std::string path;
        std::uintmax_t bytes = 0;
    };

    virtual ~SettingsStore() = default;
    virtual std::optional<std::string> read(const std::string& app, const std::string& section,
                                            const std::string& key) = 0;
    // False when the value could not be kept (a read-only or broken store).
    virtual bool write(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& value) = 0;

    // The file that holds the values, if there is one, without reading it.
    virtual std::optional<File> file(const std::string&) { return std::nullopt; }
    // Whether the file reads as settings: it is read through to the end.
    virtual bool readable(const std::string&) { return true; }
    // Renames the file to `path`, so the store starts empty; false when it could not.
    virtual bool moveFile(const std::string&, const std::string&) { return false; }
};

struct Platform {
    OutputPort& midiOut;
    InputPort& midiIn;
    SettingsStore& settings;
    Dialogs& dialogs;
    std::string programDirectory;    // where the program and its help file live
    std::string homeDirectory = {};  // the user's own folder, where file dialogs first open
    std::string libraryPath = {};    // the voice library's file; none while empty
    Poster toWindowThread = {};      // for the library's rows read on another thread; none: read at once
};

}  // namespace velto
