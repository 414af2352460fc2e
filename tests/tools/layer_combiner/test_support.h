/*
 * hex() turns bytes into upper-case two-digit hex cells separated by single spaces.
 */
#pragma once
// Byte expectations written as hex strings ("42 4D 36 1D").

#include <cstdint>
#include <cstdio>
#include <string>

namespace laymerge::test {

inline std::string hex(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    char cell[4];
    for (std::size_t i = 0; i < count; ++i) {
        // Only the first cell has no leading space, so {0x42, 0x4D} becomes "42 4D"; four chars
        // hold " FF" and its NUL.
        std::snprintf(cell, sizeof cell, i ? " %02X" : "%02X", bytes[i]);
        text += cell;
    }
    return text;
}

template <typename Bytes>
std::string hex(const Bytes& bytes) {
    return hex(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace laymerge::test
