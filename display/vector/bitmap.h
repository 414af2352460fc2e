// One-bit images stamped at the current position in one of eight orientations, one screen pixel
// per image bit whatever the scale.
#pragma once
#include "display/core/arg_types.h"

namespace vesadisp {

// Orientation bits 0-2 choose the placement (table in bitmap.cpp); bit 3 clips each pixel to the
// screen clip rectangle; 16 and above draw nothing.
inline constexpr Byte BITMAP_CLIPPED = 8;
inline constexpr Byte BITMAP_ORIENTATIONS = 16;

// Moves the current position by (dx, dy), then stamps the (last_col + 1) x (last_row + 1) image
// there; when last_col x last_row is 0 the size is 8 x bytes_per_row by rows instead.
void draw_bitmap(FarBits bits, Word rows, Word bytes_per_row, Word dx, Word dy, Word last_col, Word last_row,
                 Byte orientation);

}  // namespace vesadisp
