#pragma once

// The settings routines over the per-user store, always under "Velto".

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

private:
    SettingsStore& store_;
};

}  // namespace velto
