// Quarter circles about a world centre, in the quadrant that holds two given points: a thin curve
// between the points, or a band of a given width (a quarter ring).
#pragma once
#include "display/core/arg_types.h"

namespace vesadisp {

// The quarter arc of radius r and width w about (x_c, y_c); the position ends at (x_c, y_c).
void draw_arc(Word x_c, Word y_c, Word x_1, Word y_1, Word x_2, Word y_2, Word r, Word w);

}  // namespace vesadisp
