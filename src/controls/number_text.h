#pragma once

// Numbers as the panel's labels and the settings store write them.

#include <optional>
#include <string>

namespace velto {

// Decimal text with one leading blank for a number of 0 or more (" 3", "-1").
std::string numberText(int value);
// The number in `text`, whatever blanks surround it; nothing for other text.
std::optional<int> parseNumber(const std::string& text);
// `text` without its leading and trailing blanks.
std::string trimmed(const std::string& text);

}  // namespace velto
