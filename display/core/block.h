// Rectangles of pixels: clear, fill and invert a world rectangle; keep one screen rectangle aside
// in the save surface and put it back.
#pragma once
#include <cstdint>

#include "display/core/arg_types.h"

namespace vesadisp {

inline constexpr std::uint8_t INVERT_MASK = 0x0F;

// True when something of the world rectangle is in the window; the corners are then screen pixels.
bool clip_block(Word& x1, Word& y1, Word& x2, Word& y2);

void clear_block(Word x1, Word y1, Word x2, Word y2);
void fill_block(Word x1, Word y1, Word x2, Word y2);
void invert_block(Word x1, Word y1, Word x2, Word y2);
// Screen pixels. A rectangle reaching outside the screen is cut to it.
void save_block(Word x1, Word y1, Word x2, Word y2);
void restore_block();
void ignore_block(Word a, Word b, Word c, Word d);

}  // namespace vesadisp
