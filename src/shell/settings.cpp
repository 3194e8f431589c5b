#include "shell/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace velto {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string comparable(const std::string& text) {
    std::string result = trimmed(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return result;
}

}  // namespace

std::string numberText(int value) { return value >= 0 ? " " + std::to_string(value) : std::to_string(value); }

std::optional<int> parseNumber(const std::string& text) {
    std::string number = trimmed(text);
    if (number.size() > 1 && number.front() == '+') number.erase(0, 1);
    if (number.empty()) return std::nullopt;
    int value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::string Settings::readSetting(const std::string& section, const std::string& key, const std::string& byDefault) {
    const std::string value = store_.read(SettingsApp, section, key).value_or(byDefault);
    if (comparable(byDefault) == comparable(value)) store_.write(SettingsApp, section, key, byDefault);
    return value;
}

bool Settings::writeSetting(const std::string& section, const std::string& key, const std::string& value) {
    return store_.write(SettingsApp, section, key, value);
}

}  // namespace velto
