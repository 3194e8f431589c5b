/*
 * Turns the text of a preset file into values, one field at a time, and stops at the first field
 * that fails. Each field is cut at the next separator, trimmed and parsed, and the first is also
 * checked against the block's type list. A refusal carries no values, only the field's number and
 * a message that names the reason.
 */
#include "effects/preset_file.h"

#include <algorithm>

namespace velto::effects {

namespace {

constexpr std::string_view Blanks = " \t";
constexpr std::string_view Separators = ",\r\n";
constexpr std::size_t ShownLength = 20;  // of a refused field, in the message

std::string_view blockName(Block block) {
    static constexpr std::string_view names[] = {"reverb", "chorus", "variation"};
    return names[int(block)];
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// The field as the message shows it: quoted, cut short, unprintable bytes as '?'.
std::string shown(std::string_view field) {
    std::string text = "\"";
    // Bytes above 126 become '?' whether char is signed or not: they are either negative or beyond
    // the range.
    for (char c : field.substr(0, ShownLength)) text += c >= 32 && c < 127 ? c : '?';
    return text + (field.size() > ShownLength ? "...\"" : "\"");
}

PresetParse refused(int field, std::string message) {
    return {std::nullopt, field, "field " + std::to_string(field) + " " + message};
}

// A whole number from 0 to PresetValueMax, or why the field is none.
std::optional<std::string> parseValue(std::string_view field, int& value) {
    if (field.empty()) return "is empty";
    // "+5" gives 5, while a lone "+" leaves no digits and is refused below.
    std::string_view digits = field.front() == '+' ? field.substr(1) : field;
    if (field.front() == '-' && field.size() > 1 &&
        std::all_of(field.begin() + 1, field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return shown(field) + " is negative: the fields are whole numbers from 0";
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return shown(field) + " is not a whole number";
    value = 0;
    // Checking after each digit keeps value from overflowing on a long field: it is at most 16383
    // before a step, so at most 163839 after it.
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > PresetValueMax)
            return shown(field) + " is larger than " + std::to_string(PresetValueMax) + ", more than any effect value";
    }
    return std::nullopt;
}

}  // namespace

PresetParse parsePresetFile(Block block, std::string_view text) {
    const std::size_t types = info(block).types.size();
    PresetValues values{};
    std::size_t pos = 0;
    for (int field = 1; field <= PresetFields; ++field) {
        // Only separators left means missing, not empty: in "1,2,,," field 3 is missing, while in
        // "1,,3" field 2 is empty. This also returns before substr, which would throw once pos has
        // passed the end.
        if (text.find_first_not_of(" \t,\r\n", pos) == std::string_view::npos)
            return refused(field, "is missing: the file holds " + std::to_string(field - 1) + " of the " +
                                      std::to_string(PresetFields) + " fields");
        const std::size_t end = std::min(text.find_first_of(Separators, pos), text.size());
        int& value = values[std::size_t(field - 1)];
        if (auto why = parseValue(trimmed(text.substr(pos, end - pos)), value)) return refused(field, *why);
        if (field == 1 && std::size_t(value) >= types)
            return refused(1, "(" + std::to_string(value) + ") is no " + std::string(blockName(block)) +
                                  " type: the list holds types 0 to " + std::to_string(types - 1));
        pos = end + 1;
        // Without this step the LF of the pair would end an empty field of its own.
        if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;  // CR LF
    }
    return {values, 0, {}};
}

}  // namespace velto::effects
