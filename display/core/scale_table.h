// The ScaleTable: a conventional-memory block of 32,768 words, entry j holding j / scale, through
// which world distances become screen distances.
#pragma once
#include <cstdint>

#include "display/core/driver_state.h"
#include "display/platform/far_ptr.h"

namespace vesadisp {

inline constexpr std::uint32_t SCALE_TABLE_ENTRIES = 32768;

// Where entry `index` lies (the table is a block of its own: the offset wraps within it).
inline FarPtr scale_entry(std::uint16_t index) {
    return driver.blocks.scale_table.plus(static_cast<std::uint16_t>(index * 2u));
}

// Entry j becomes j / s for every j below n * s, with n the build's scale span (fewer when they
// would not fit the table). Entries from n * s upwards keep what they held.
void fill_scale_table(std::uint16_t s);
// The screen distance of a world distance, and the same for a signed one (symmetric about 0).
std::uint16_t scaled(std::uint16_t distance);
std::uint16_t scaled_signed(std::int16_t distance);

}  // namespace vesadisp
