/*
 * Formats bytes as uppercase two-digit hex joined by single spaces with no trailing space: {0x1B,
 * 0x2A} gives "1B 2A", and no bytes give "".
 */
#include "tests/printer/hex.h"

std::string hex(const std::uint8_t* bytes, std::size_t count) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i) text += ' ';
        text += DIGITS[bytes[i] >> 4];
        text += DIGITS[bytes[i] & 15];
    }
    return text;
}

std::string hex(const std::vector<std::uint8_t>& bytes) { return hex(bytes.data(), bytes.size()); }
