#pragma once
// The inputs are read in cycles of up to READ_BLOCK bytes per file, one "*" on the screen after
// every cycle. A cycle in which the drill input delivers less than a full block is the last one, so
// pixel data of an exact multiple of READ_BLOCK bytes ends with a cycle that delivers nothing and
// still shows its "*".

#include <cstdint>

namespace laymerge {

inline constexpr std::uint16_t READ_BLOCK = 65535;
inline constexpr std::uint8_t LAYER_COUNT = 4;  // solder, component, silk, drill

// True when the cycle whose drill read delivered `drill_delivered` bytes ends the conversion.
constexpr bool is_last_cycle(std::uint16_t drill_delivered) { return drill_delivered < READ_BLOCK; }

// How many "*" a conversion shows for `pixel_bytes` bytes of pixel data per input.
constexpr std::uint32_t star_count(std::uint32_t pixel_bytes) { return pixel_bytes / READ_BLOCK + 1; }

static_assert(star_count(0) == 1);
static_assert(star_count(READ_BLOCK - 1) == 1);
static_assert(star_count(READ_BLOCK) == 2);

}  // namespace laymerge
