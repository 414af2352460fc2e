// The mouse pointer and its crosshair.
#pragma once
#include "display/core/entry_table.h"

namespace vesadisp {

void set_cursor(Byte show, Word x, Word y);
// Hides the pointer, sets the crosshair flag and returns its previous value.
Byte set_crosshair(Byte on);

}  // namespace vesadisp
