/*
 * Writes bytes as hex text, high half first: 0x4C becomes "4C", and no bytes give an empty string.
 */
#include "midi/bytes.h"

namespace velto {

std::string hexText(const Bytes& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text;
}

}  // namespace velto
