// "Does this shape miss the window?": the first question of every primitive, asked of the box
// that holds the whole shape, against the 16-bit world window or the 32-bit one.
#pragma once
#include <algorithm>
#include <cstdint>

#include "display/core/driver_state.h"

namespace vesadisp {

// A box of world points, corners included. Coord is wide enough that a shape's extent past its
// points (a radius, half a width) needs no care: 32-bit for the 16-bit world, 64-bit for the
// 32-bit one.
template <typename Coord>
struct WorldBox {
    Coord x_low, y_low, x_high, y_high;
};

// The box of two points in either order, grown by `margin` on every side.
template <typename Coord>
constexpr WorldBox<Coord> box_around(Coord x_1, Coord y_1, Coord x_2, Coord y_2, Coord margin) {
    return {std::min(x_1, x_2) - margin, std::min(y_1, y_2) - margin, std::max(x_1, x_2) + margin,
            std::max(y_1, y_2) + margin};
}

// True when nothing of the box lies in the window. A box whose low corner lies past its high one
// is tested as it stands: each side against the window's far side.
template <typename Coord>
constexpr bool misses(const WorldBox<Coord>& box, const WorldBox<Coord>& window) {
    return box.x_low > window.x_high || box.x_high < window.x_low || box.y_low > window.y_high ||
           box.y_high < window.y_low;
}

inline bool misses_window(const WorldBox<std::int32_t>& box) {
    const DrawState& d = driver.draw;
    return misses(box, WorldBox<std::int32_t>{d.win_x_low, d.win_y_low, d.win_x_high, d.win_y_high});
}

inline bool misses_long_window(const WorldBox<std::int64_t>& box) {
    const DrawState& d = driver.draw;
    return misses(box, WorldBox<std::int64_t>{d.long_x_low, d.long_y_low, d.long_x_high, d.long_y_high});
}

}  // namespace vesadisp
