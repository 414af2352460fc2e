// Text in the 8x8 bitmap font, one screen pixel per font pixel, in cells 8 pixels wide and 10 high.
// Drawn only at scale 1; whole and partial cells are clipped against the world window and the
// screen. A code with bit 7 set is drawn as its lower seven bits with a bar over the cell, unless
// literal_text is set; codes below 0x20 leave their cell empty.
//
// The reference point (x, y) of a text is the left column and the bottom row of its first cell.
// Cell rows from the top: 0 the overline, 1 blank, 2 to 9 the glyph rows 0 to 7.
#pragma once
#include <cstdint>

#include "display/core/arg_types.h"

namespace vesadisp {

inline constexpr Word FIXED_CELL_WIDTH = 8;
inline constexpr Word FIXED_CELL_HEIGHT = 10;
inline constexpr std::uint8_t FIXED_OVERLINE_ROW = 0;
inline constexpr std::uint8_t FIXED_FIRST_GLYPH_ROW = 2;  // cell row of glyph row 0
inline constexpr std::uint8_t FIXED_LAST_CELL_ROW = 9;
inline constexpr std::uint8_t FIXED_LAST_CELL_COL = 7;
inline constexpr Word VERSION_X = 0;
inline constexpr Word VERSION_Y = 28;

// At most `limit` + 1 characters before the NUL (at most 255 when limit is 255 or more).
void draw_fixed_cstring_at(UWord limit, FarCString text, Word x, Word y);
void draw_fixed_cstring_by(UWord limit, FarCString text, Word dx, Word dy);
void draw_fixed_string_at(FarCountedString text, Word x, Word y);
void draw_fixed_string_by(FarCountedString text, Word dx, Word dy);
// VERSION_TEXT at world point (0, 28); the current position is left alone.
void draw_version();

// The n characters from `text` with the first cell's reference point at world (x, y). Draws
// nothing unless the scale is 1; leaves the current position alone.
void draw_fixed_run(FarPtr text, UWord n, Word x, Word y);

// One cell whose top-left pixel is screen (sx, sy), cell rows first_row to last_row and columns
// first_col to last_col only. Callers clip: every pixel of that part lies inside the screen.
void draw_fixed_cell(Byte code, Word sx, Word sy, std::uint8_t first_row, std::uint8_t last_row, std::uint8_t first_col,
                     std::uint8_t last_col);

}  // namespace vesadisp
