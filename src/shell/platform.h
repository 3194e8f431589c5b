#pragma once

// The services the editor takes from its host, each behind a small interface
// with a real implementation in the Qt layer and a double in the tests.

#include <optional>
#include <string>

#include "controls/dialogs.h"
#include "midi/ports.h"

namespace velto {

// Per-user store of text values by (application, section, key).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<std::string> read(const std::string& app, const std::string& section,
                                            const std::string& key) = 0;
    // False when the value could not be kept (a read-only or broken store).
    virtual bool write(const std::string& app, const std::string& section, const std::string& key,
                       const std::string& value) = 0;
};

struct Platform {
    OutputPort& midiOut;
    InputPort& midiIn;
    SettingsStore& settings;
    Dialogs& dialogs;
    std::string programDirectory;  // where the program and its help file live
    std::string libraryPath = {};  // the voice library's file; none while empty
};

}  // namespace velto
