// Rectangles of screen pixels, for clipping a primitive once against the window and the screen
// together before it walks memory.
#pragma once
#include <algorithm>
#include <cstdint>

#include "display/core/build_config.h"

namespace vesadisp {

// Inclusive corners in 32-bit coordinates, so that no corner of a far-off shape wraps round.
struct ScreenRect {
    std::int32_t left, top, right, bottom;

    constexpr bool is_empty() const { return left > right || top > bottom; }
    constexpr std::uint16_t width() const { return static_cast<std::uint16_t>(right - left + 1); }
    constexpr std::uint16_t height() const { return static_cast<std::uint16_t>(bottom - top + 1); }
    constexpr ScreenRect intersected(const ScreenRect& o) const {
        return ScreenRect{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                          std::min(bottom, o.bottom)};
    }
};

// The w x h rectangle whose top-left pixel is (x, y).
constexpr ScreenRect rect_at(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    return ScreenRect{x, y, x + w - 1, y + h - 1};
}

inline constexpr ScreenRect WHOLE_SCREEN{0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1};

}  // namespace vesadisp
