/*
 * Writes ints as label text and reads them back, stripping the blank that non-negative numbers are
 * given.
 */
#include "controls/number_text.h"

#include <charconv>

namespace velto {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string numberText(int value) { return value >= 0 ? " " + std::to_string(value) : std::to_string(value); }

std::optional<int> parseNumber(const std::string& text) {
    std::string number = trimmed(text);
    // from_chars accepts a minus but no plus; a lone "+" stays and is rejected there.
    if (number.size() > 1 && number.front() == '+') number.erase(0, 1);
    if (number.empty()) return std::nullopt;
    int value = 0;
    const char* end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // "12a" stops before the end, and a number too large for int sets error.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}
}  // namespace velto
