// The mouse pointer and its crosshair. The host says where the pointer is; the driver saves the
// pixels under the arrow, draws it into screen and copy, and puts them back when it moves.
#pragma once
#include "display/core/arg_types.h"

namespace vesadisp {

// Takes the old pointer (and crosshair lines) away and, with show set, shows it with its tip at
// the world point (x, y). With the crosshair on, leaves colour 8 in OR mode behind.
void set_cursor(Byte show, Word x, Word y);
// Hides the pointer, sets the crosshair flag and returns its previous value.
Byte set_crosshair(Byte on);

}  // namespace vesadisp
