#pragma once

// The services the editor takes from its host, each behind a small interface
// with a real implementation in the Qt layer and a double in the tests.

#include <optional>
#include <string>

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

// Dialogs and pointer shapes of the windowing toolkit.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Opens the help viewer on the help file at its contents page.
    virtual void showHelpContents(const std::string& helpFile) = 0;
    // The busy pointer while true, the default pointer while false.
    virtual void setBusy(bool busy) = 0;
};

struct Platform {
    OutputPort& midiOut;
    InputPort& midiIn;
    SettingsStore& settings;
    Dialogs& dialogs;
    std::string programDirectory;  // where the program and its help file live
};

}  // namespace velto
