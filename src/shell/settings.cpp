#include "shell/settings.h"

#include <algorithm>
#include <cctype>

namespace velto {

namespace {

std::string comparable(const std::string& text) {
    std::string result = trimmed(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return result;
}

}  // namespace


std::string Settings::readSetting(const std::string& section, const std::string& key, const std::string& byDefault) {
    const std::string value = store_.read(SettingsApp, section, key).value_or(byDefault);
    if (comparable(byDefault) == comparable(value)) store_.write(SettingsApp, section, key, byDefault);
    return value;
}

bool Settings::writeSetting(const std::string& section, const std::string& key, const std::string& value) {
    return store_.write(SettingsApp, section, key, value);
}

}  // namespace velto
