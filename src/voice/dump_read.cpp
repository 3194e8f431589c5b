/*
 * Builds failed reads and the text their messages use; a failure carries no dumps, even when some
 * were found before it.
 */
#include "voice/dump_read.h"

#include <cstdio>

namespace velto {

DumpRead readFailure(ReadStatus status, std::size_t where, std::string message) {
    return {status, {}, where, std::move(message)};
}

std::string atByte(std::size_t offset) {
    char text[48];
    std::snprintf(text, sizeof text, "at byte %zu (0x%zX)", offset, offset);
    return text;
}

std::string hexByte(std::uint8_t b) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", b);
    return text;
}

}  // namespace velto
