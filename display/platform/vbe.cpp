/*
 * Calls VBE functions 4F00h to 4F05h through INT 10h. Each fills a register block, sets AX to the
 * function number and returns the VBE status from AX (004Fh on success), or the mode through an
 * out parameter.
 */
#include "display/platform/vbe.h"

#include "display/platform/platform.h"

namespace vesadisp::vbe {
namespace {

constexpr std::uint8_t VIDEO_INTERRUPT = 0x10;

platform::Registers video(std::uint16_t function, platform::Registers r = {}) {
    r.ax = function;
    platform::interrupt(VIDEO_INTERRUPT, r);
    return r;
}

// Only BL is set to the window, leaving BH at 0, which asks to set the window position. DX is that
// position in units of the window granularity.
platform::Registers window_registers(std::uint8_t window, std::uint16_t position) {
    platform::Registers r;
    r.bx = window;  // BH = 0: set the position
    r.dx = position;
    return r;
}

}  // namespace

std::uint16_t controller_info(FarPtr buffer) {
    platform::Registers r;
    r.es = buffer.segment;
    r.di = buffer.offset;
    return video(0x4F00, r).ax;
}

std::uint16_t mode_info(std::uint16_t mode, FarPtr buffer) {
    platform::Registers r;
    r.cx = mode;
    r.es = buffer.segment;
    r.di = buffer.offset;
    return video(0x4F01, r).ax;
}

std::uint16_t set_mode(std::uint16_t mode) {
    platform::Registers r;
    r.bx = mode;
    return video(0x4F02, r).ax;
}

std::uint16_t current_mode(std::uint16_t& mode) {
    platform::Registers r = video(0x4F03);
    mode = r.bx;
    return r.ax;
}

void set_window(std::uint8_t window, std::uint16_t position) { video(0x4F05, window_registers(window, position)); }

// Uses the same registers as set_window but reaches the mode's window function through a far call
// instead of INT 10h.
void call_window_function(FarPtr function, std::uint8_t window, std::uint16_t position) {
    platform::Registers r = window_registers(window, position);
    platform::far_call(function, r);
}

}  // namespace vesadisp::vbe
