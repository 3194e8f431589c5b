#pragma once

// Effect preset files built in code for the tests and the fuzz seeds.

#include <array>
#include <string>
#include <string_view>

namespace velto::test {

// The 20 fields, written `perLine` to a line, commas between them.
std::string presetText(const std::array<int, 20>& fields, std::string_view lineEnd = "\r\n", int perLine = 1);

}  // namespace velto::test
