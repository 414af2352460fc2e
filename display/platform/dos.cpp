/*
 * Wraps three INT 21h services in register blocks and turns DOS's carry-flag error signal into a
 * returned code.
 */
#include "display/platform/dos.h"

#include "display/platform/platform.h"

namespace vesadisp::dos {
namespace {
constexpr std::uint8_t DOS_INTERRUPT = 0x21;
}

void write_char(char c) {
    platform::Registers r;
    r.ax = 0x0200;
    r.dx = static_cast<std::uint8_t>(c);
    platform::interrupt(DOS_INTERRUPT, r);
}

std::uint8_t allocate(std::uint16_t paragraphs, std::uint16_t& segment, std::uint16_t& largest) {
    platform::Registers r;
    r.ax = 0x4800;
    r.bx = paragraphs;
    platform::interrupt(DOS_INTERRUPT, r);
    // On failure AL holds the error code and BX the largest free block in paragraphs, and segment
    // is left unchanged.
    if (r.carry()) {
        largest = r.bx;
        return r.al();
    }
    segment = r.ax;
    return ERROR_NONE;
}

std::uint8_t free(std::uint16_t segment) {
    platform::Registers r;
    r.ax = 0x4900;
    r.es = segment;
    platform::interrupt(DOS_INTERRUPT, r);
    return r.carry() ? r.al() : ERROR_NONE;
}

}  // namespace vesadisp::dos
