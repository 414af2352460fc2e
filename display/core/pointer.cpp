#include "display/core/pointer.h"

#include "display/core/driver_state.h"

namespace vesadisp {

// The pointer image is not drawn yet: showing and hiding it leave the picture alone.
void set_cursor(Byte, Word, Word) {}

Byte set_crosshair(Byte on) {
    set_cursor(0, 0, 0);
    const Byte previous = driver.pointer.crosshair_on;
    driver.pointer.crosshair_on = on;
    return previous;
}

}  // namespace vesadisp
