#pragma once
// Little-endian fields of a file layout, stored as bytes so that a record built from them has no
// padding and the same bytes on every machine.

#include <array>
#include <cstdint>

namespace little_endian {

struct Le16 {
    std::array<std::uint8_t, 2> bytes;

    constexpr std::uint16_t get() const { return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)); }
    constexpr void set(std::uint16_t value) {
        bytes[0] = static_cast<std::uint8_t>(value);
        bytes[1] = static_cast<std::uint8_t>(value >> 8);
    }
};

struct Le32 {
    std::array<std::uint8_t, 4> bytes;

    constexpr std::uint32_t get() const {
        return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
               (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    }
    constexpr void set(std::uint32_t value) {
        bytes[0] = static_cast<std::uint8_t>(value);
        bytes[1] = static_cast<std::uint8_t>(value >> 8);
        bytes[2] = static_cast<std::uint8_t>(value >> 16);
        bytes[3] = static_cast<std::uint8_t>(value >> 24);
    }
};

static_assert(sizeof(Le16) == 2 && alignof(Le16) == 1);
static_assert(sizeof(Le32) == 4 && alignof(Le32) == 1);

}  // namespace little_endian
