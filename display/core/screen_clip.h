// Keeping every pixel on the screen whatever window, offset and scale the host set.
//
// Within the contract the world window maps inside the screen and these cuts change nothing. A
// host can still set a window that maps beyond the screen (a larger offset, a wider window, a
// scale the ScaleTable was not filled for); then a shape is cut once, here, to the screen, before
// anything is walked, so that no pixel lands outside the screen or in the save surface.
#pragma once
#include <cstdint>

#include "display/core/build_config.h"

namespace vesadisp {

// A rectangle of screen pixels, corners included.
struct ScreenRect {
    std::int16_t x_low, y_low, x_high, y_high;
};

inline constexpr ScreenRect SCREEN_RECT = {0, 0, static_cast<std::int16_t>(SCREEN_WIDTH - 1),
                                           static_cast<std::int16_t>(SCREEN_HEIGHT - 1)};

// True when the screen point (32-bit, so that sums and products need no care) is on the screen.
constexpr bool on_screen(std::int32_t x, std::int32_t y) {
    return x >= 0 && x < std::int32_t{SCREEN_WIDTH} && y >= 0 && y < std::int32_t{SCREEN_HEIGHT};
}

// Cuts the rectangle (x1, y1)-(x2, y2), corners in order, to the screen and to `bounds` (for
// instance a clip rectangle); false when nothing of it is left. Corners out of order are empty.
bool clip_rect_to_screen(std::int16_t& x1, std::int16_t& y1, std::int16_t& x2, std::int16_t& y2,
                         const ScreenRect& bounds = SCREEN_RECT);

// Cuts the run from x1 to x2 (either order) on row y to the screen; false when it misses it.
// The ends come back in order. Columns are the same with the axes exchanged. 32-bit, so that a
// centre plus or minus a radius can be passed as it comes.
bool clip_row_to_screen(std::int32_t& x1, std::int32_t& x2, std::int32_t y);
bool clip_column_to_screen(std::int32_t x, std::int32_t& y1, std::int32_t& y2);

// Cuts a line between two screen points to the screen; false when it misses it. Ends already on
// the screen are kept as they are, so a line wholly on the screen is not changed at all.
bool clip_line_to_screen(std::int16_t& x_1, std::int16_t& y_1, std::int16_t& x_2, std::int16_t& y_2);

}  // namespace vesadisp
