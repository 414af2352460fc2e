/*
 * Calls BIOS INT 15h function 86h with the microsecond count split into CX (high word) and DX (low
 * word).
 */
#include "display/platform/bios.h"

#include "display/platform/platform.h"

namespace vesadisp::bios {

void wait(std::uint32_t microseconds) {
    platform::Registers r;
    r.ax = 0x8600;
    r.cx = static_cast<std::uint16_t>(microseconds >> 16);
    r.dx = static_cast<std::uint16_t>(microseconds);
    platform::interrupt(0x15, r);
}

}  // namespace vesadisp::bios
