/*
 * Joins preset fields into text with separators.
 */
#include "support/preset_fixtures.h"

namespace velto::test {

std::string presetText(const std::array<int, 20>& fields, std::string_view lineEnd, int perLine) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        text += std::to_string(fields[i]);
        // With perLine 3, the text ends in a comma after field 20.
        text += (i + 1) % std::size_t(perLine) == 0 ? std::string(lineEnd) : std::string(",");
    }
    return text;
}

}  // namespace velto::test
