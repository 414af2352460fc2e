// Dot grids over the world window: one pixel per grid point, stepping in screen pixels.
#pragma once
#include "display/core/arg_types.h"

namespace vesadisp {

// A dot every `spacing` world units from the window's low corner across the window's extent.
void draw_dot_grid(Word spacing);
// The same grid starting x_phase and y_phase units inside the window's low corner.
void draw_dot_grid_from(Word spacing, Word x_phase, Word y_phase);

}  // namespace vesadisp
