#pragma once

// In-memory doubles of the host services, and a Platform that bundles them
// with the recording MIDI ports.

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "shell/platform.h"
#include "support/recording_port.h"

namespace velto::test {

class MemorySettings : public SettingsStore {
public:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, std::string> values;
    bool readOnly = false;

    std::optional<std::string> read(const std::string& app, const std::string& section,
                                    const std::string& key) override {
        auto found = values.find({app, section, key});
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    bool write(const std::string& app, const std::string& section, const std::string& key,
               const std::string& value) override {
        if (readOnly) return false;
        values[{app, section, key}] = value;
        return true;
    }
};

class ScriptedDialogs : public Dialogs {
public:
    std::vector<std::string> shown;  // what the editor asked to show, in order
    void showHelpContents(const std::string& helpFile) override { shown.push_back("help " + helpFile); }
    void setBusy(bool busy) override { shown.push_back(busy ? "busy" : "default pointer"); }
};

struct MemoryPlatform {
    RecordingOutput out;
    ScriptedInput in;
    MemorySettings settings;
    ScriptedDialogs dialogs;
    // Unpaced, so every message reaches the recording port at once.
    MemoryPlatform() { settings.values[{"Velto", "Options", "Paced"}] = "0"; }
    Platform platform() { return Platform{out, in, settings, dialogs, "."}; }
};

}  // namespace velto::test
