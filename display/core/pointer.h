// The mouse pointer and its crosshair.
#pragma once
#include "display/core/arg_types.h"

namespace vesadisp {

void set_cursor(Byte show, Word x, Word y);
// Hides the pointer, sets the crosshair flag and returns its previous value.
Byte set_crosshair(Byte on);

}  // namespace vesadisp
