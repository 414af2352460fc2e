// The 32-bit world window: long world points to pixels of that window, rounded to the nearest.
#pragma once
#include <cstdint>

#include "display/core/driver_state.h"
#include "display/core/word_math.h"

namespace vesadisp {

// A long scale of 0 maps nothing: the long operations draw nothing with it.
inline bool long_window_usable() { return driver.draw.long_scale != 0; }

// (v - low + long_half_scale) / long_scale in 64 bits, truncated towards zero. Callers check
// long_window_usable() first.
inline std::int64_t long_to_pixels(std::int64_t v, std::int32_t low) {
    const DrawState& d = driver.draw;
    return (v - low + static_cast<std::int64_t>(d.long_half_scale)) / static_cast<std::int64_t>(d.long_scale);
}

}  // namespace vesadisp
