// Lines three pixels wide: the line and a parallel copy one pixel away on each side.
#pragma once
#include <array>
#include <cstdint>

#include "display/core/arg_types.h"

namespace vesadisp {

// Per direction class, the offsets (world units) added to the start x, start y, end x, end y of
// side copy A, then of side copy B. Rows 0-3 serve scale 1 and rows 4-7 scale 2, each in the order
// steep, shallow, anti-diagonal (dx = -dy), diagonal (dx = dy). A diagonal copy is the line moved
// one pixel across and lengthened by one step at one end, so the copies never share a pixel.
inline constexpr std::array<std::array<std::int16_t, 8>, 8> BOLD_OFFSETS = {{
    //  A: sx  sy  ex  ey   B: sx  sy  ex  ey
    {-1, 0, -1, 0, +1, 0, +1, 0},  // steep
    {0, -1, 0, -1, 0, +1, 0, +1},  // shallow
    {-1, 0, 0, -1, 0, +1, +1, 0},  // anti-diagonal
    {0, -1, +1, 0, -1, 0, 0, +1},  // diagonal
    {-2, 0, -2, 0, +2, 0, +2, 0},  // steep, scale 2
    {0, -2, 0, -2, 0, +2, 0, +2},  // shallow, scale 2
    {-2, 0, 0, -2, 0, +2, +2, 0},  // anti-diagonal, scale 2
    {0, -2, +2, 0, -2, 0, 0, +2},  // diagonal, scale 2
}};

void draw_bold_line(Word x_1, Word y_1, Word x_2, Word y_2);
void draw_bold_line_by(Word dx, Word dy);

}  // namespace vesadisp
