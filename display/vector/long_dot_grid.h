// The long dot grid: single-pixel dots at the 32-bit world positions m * p / q inside the 32-bit
// window, through the screen offset only (no 16-bit window, no scale divisor, no lines).
#pragma once
#include "display/core/arg_types.h"

namespace vesadisp {

// Draws nothing unless p and q are positive and the pitch p / q is at least one pixel: closer dots
// would land on one pixel several times. Dots that would fall outside the screen are skipped.
void draw_long_dot_grid(Long p, Long q);

}  // namespace vesadisp
