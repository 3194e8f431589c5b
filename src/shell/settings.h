#pragma once

// The settings routines over the per-user store, always under "Velto".

#include <optional>
#include <string>

#include "shell/platform.h"

namespace velto {

constexpr const char* SettingsApp = "Velto";

// Decimal text with one leading blank for a number of 0 or more (" 3", "-1").
std::string numberText(int value);
// The number in `text`, whatever blanks surround it; nothing for other text.
std::optional<int> parseNumber(const std::string& text);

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
