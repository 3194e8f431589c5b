#pragma once

// What the program answers on the command line without opening a window.

#include <optional>
#include <string>
#include <vector>

namespace velto {

// The text to print for --version or --help (-v, -h), or nothing: then the
// editor starts, and the toolkit reads whatever else the command line holds.
std::optional<std::string> commandLineReply(const std::vector<std::string>& arguments, const std::string& version);

}  // namespace velto
