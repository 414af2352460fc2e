// The 32-bit world window: long world points to pixels of that window, rounded to the nearest,
// and the saturating narrowings that the long operations use where a value leaves its width.
#pragma once
#include <cstdint>
#include <limits>

#include "display/core/driver_state.h"

namespace vesadisp {

constexpr std::int16_t clamp_to_word(std::int64_t v) {
    constexpr std::int64_t low = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(v < low ? low : (v > high ? high : v));
}

constexpr std::int32_t clamp_to_long(std::int64_t v) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(v < low ? low : (v > high ? high : v));
}

// A long scale of 0 maps nothing: the long operations draw nothing with it.
inline bool long_window_usable() { return driver.draw.long_scale != 0; }

// (v - low + long_half_scale) / long_scale in 64 bits, truncated towards zero. Callers check
// long_window_usable() first.
inline std::int64_t long_to_pixels(std::int64_t v, std::int32_t low) {
    const DrawState& d = driver.draw;
    return (v - low + static_cast<std::int64_t>(d.long_half_scale)) / static_cast<std::int64_t>(d.long_scale);
}

}  // namespace vesadisp
