// Circles and oblongs (two half circles joined by straight edges) about a world centre, outlined
// or filled.
#pragma once
#include "display/core/arg_types.h"

namespace vesadisp {

// The shape with radius rx along x and ry along y (fill 0: outline); the position ends at (x, y).
void draw_oval(Word x, Word y, Word rx, Word ry, Byte fill);
void draw_oval_by(Word dx, Word dy, Word rx, Word ry, Byte fill);

}  // namespace vesadisp
