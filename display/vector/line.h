// Solid and dashed lines in world coordinates, the styled line every outline is drawn with, and
// the clipper, rasterisers and runs beneath them.
#pragma once
#include <cstdint>

#include "display/core/arg_types.h"

namespace vesadisp {

inline constexpr std::uint16_t LINE_SOLID = 0;
inline constexpr std::uint16_t LINE_DASHED = 1;

// Outcode bits of a world point against the world window.
inline constexpr std::uint8_t OUT_LOW_X = 1;
inline constexpr std::uint8_t OUT_HIGH_X = 2;  // only when OUT_LOW_X is clear
inline constexpr std::uint8_t OUT_LOW_Y = 4;
inline constexpr std::uint8_t OUT_HIGH_Y = 8;  // only when OUT_LOW_Y is clear

void draw_line(Word x_1, Word y_1, Word x_2, Word y_2);
void draw_line_by(Word dx, Word dy);
void draw_dashed_line(Word x_1, Word y_1, Word x_2, Word y_2);
void draw_dashed_line_by(Word dx, Word dy);
// A solid or dashed line as line_style says; any other style draws nothing and keeps the position.
void draw_styled_line(Word x_1, Word y_1, Word x_2, Word y_2);

std::uint8_t outcode(Word x, Word y);
// True when part of the line is in the window; the ends are then the clipped ends on the screen.
bool clip_line(Word& x_1, Word& y_1, Word& x_2, Word& y_2);

// Screen coordinates. Callers clip to the world window; what lies off the screen is cut here.
void raster_solid(Word x_1, Word y_1, Word x_2, Word y_2);
void raster_dashed(Word x_1, Word y_1, Word x_2, Word y_2);
// The |n| + 1 pixels between x and x + n on row y, or between y and y + n in column x, as far as
// they lie on the screen.
void draw_row_run(Word x, Word y, Word n);
void draw_column_run(Word x, Word y, Word n);

}  // namespace vesadisp
