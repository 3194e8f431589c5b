#pragma once

// The settings routines over the per-user store, always under "Velto".

#include <chrono>
#include <optional>
#include <string>

#include "controls/number_text.h"
#include "shell/platform.h"

namespace velto {

constexpr const char* SettingsApp = "Velto";

class Settings {
public:
    explicit Settings(SettingsStore& store) : store_(store) {}

    // The stored text, or `byDefault` when none. A value that equals the
    // default up to case and surrounding blanks is stored again in the
    // default's exact form, so a missing key is created holding its default.
    std::string readSetting(const std::string& section, const std::string& key, const std::string& byDefault);
    // False when the store could not keep the value.
    bool writeSetting(const std::string& section, const std::string& key, const std::string& value);

    // A sane settings file holds a few hundred bytes; one past this is not read.
    static constexpr std::uintmax_t LargestFile = 1 << 20;
    // Before the first value is read or written, a settings file that cannot
    // be trusted whole (past LargestFile, or not readable as settings) is
    // kept aside under a dated name, as it was, and the store starts afresh
    // from the defaults; where it cannot be moved, the store is left alone
    // for the session. What to tell the user of it, once; nothing when the
    // file is fine.
    std::optional<std::string> takeFileReport();

private:
    void checkFile();

    SettingsStore& store_;
    bool checked_ = false;
    bool detached_ = false;  // a bad file stayed in place: it is neither read nor written
    std::optional<std::string> fileReport_;
};

}  // namespace velto
