/*
 * Fills a block of words so that entry j holds j divided by a scale, then turns world distances
 * into screen distances by reading that block; fill_scale_table must run before scaled or
 * scaled_signed give meaningful values.
 */
#include "display/core/scale_table.h"

#include "display/core/build_config.h"
#include "display/platform/platform.h"

namespace vesadisp {

void fill_scale_table(std::uint16_t s) {
    std::uint32_t n = SCALE_SPAN;
    // Caps n so that n * s entries fit the table: with s = 4, 32768 / 4 gives n = 8192 whenever 4
    // * SCALE_SPAN would exceed 32768.
    if (static_cast<std::uint32_t>(s) * SCALE_SPAN > SCALE_TABLE_ENTRIES) n = SCALE_TABLE_ENTRIES / s;
    std::uint16_t j = 0;
    for (std::uint16_t value = 0; value < n; ++value) {
        for (std::uint16_t k = 0; k < s; ++k) platform::write_word(scale_entry(j++), value);
    }
}

std::uint16_t scaled(std::uint16_t distance) { return platform::read_word(scale_entry(distance)); }

std::uint16_t scaled_signed(std::int16_t distance) {
    if (distance >= 0) return scaled(static_cast<std::uint16_t>(distance));
    // A negative distance is looked up by its magnitude and the result negated, so -10 gives the
    // negation of scaled(10).
    const std::uint16_t below = static_cast<std::uint16_t>(0u - static_cast<std::uint16_t>(distance));
    return static_cast<std::uint16_t>(0u - scaled(below));
}

}  // namespace vesadisp
