/*
 * Asks VBE for the current mode (4F03h) and its mode info (4F01h), and keeps the granularity,
 * window segment, line length and size. Addresses are y × bytes_per_line + x, one byte per pixel.
 * A read maps that linear address to a 64 KB bank and moves window A there with 4F05h. It then
 * reads through the window segment. WindowKept saves the window's position and restores it when
 * the read or dump returns.
 */
#include "host/dos/vdhost/screen.h"

#include "dos/lib/dos_calls.h"

namespace vdhost {
namespace {

constexpr std::uint16_t VBE_OK = 0x004F;

// 4F01h fills this buffer; info_word reads little-endian words from it.
std::uint8_t mode_info[256];

dos::RealModeRegisters video(std::uint16_t function, dos::RealModeRegisters r = {}) {
    r.ax = function;
    dos::interrupt(0x10, r);
    return r;
}

std::uint16_t info_word(std::uint16_t offset) {
    return static_cast<std::uint16_t>(mode_info[offset] | (mode_info[offset + 1] << 8));
}

std::uint16_t window_position() {
    dos::RealModeRegisters r{};
    r.bx = 0x0100;  // BH = 1: read back, BL = 0: window A
    return video(0x4F05, r).dx;
}

void set_window_position(std::uint16_t position) {
    dos::RealModeRegisters r{};
    // BH = 0 sets and BL = 0 picks window A. DX counts in granularity units.
    r.bx = 0x0000;
    r.dx = position;
    video(0x4F05, r);
}

// Keeps window A's position for the duration of a read-back.
class WindowKept {
public:
    WindowKept() : position_(window_position()) {}
    ~WindowKept() { set_window_position(position_); }
    WindowKept(const WindowKept&) = delete;
    WindowKept& operator=(const WindowKept&) = delete;

private:
    std::uint16_t position_;
};

// Positions window A on the bank of a linear address; returns the offset inside the window.
std::uint16_t show(const Screen& screen, std::uint32_t linear) {
    // Example: granularity 4 KB gives 16 positions per bank. Linear 0x23456 is bank 2, position
    // 32, offset 0x3456.
    set_window_position(static_cast<std::uint16_t>((linear >> 16) * screen.positions_per_bank));
    return static_cast<std::uint16_t>(linear & 0xFFFFu);
}

}  // namespace

bool current_screen(Screen& screen) {
    dos::RealModeRegisters r = video(0x4F03);
    // The low 14 bits of BX hold the mode number. Numbers below 100h are not VBE modes.
    if (r.ax != VBE_OK || (r.bx & 0x3FFF) < 0x100) return false;
    dos::RealModeRegisters info{};
    info.cx = static_cast<std::uint16_t>(r.bx & 0x3FFF);
    info.es = dos::own_segment();
    info.di = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(mode_info));
    if (video(0x4F01, info).ax != VBE_OK) return false;
    const std::uint16_t granularity_kb = info_word(4);
    screen.window_segment = info_word(8);
    screen.bytes_per_line = info_word(16);
    screen.width = info_word(18);
    screen.height = info_word(20);
    // A granularity of 0 counts as one position per bank, to avoid dividing by zero.
    screen.positions_per_bank = granularity_kb == 0 ? 1 : static_cast<std::uint16_t>(64 / granularity_kb);
    return true;
}

std::uint8_t read_pixel(const Screen& screen, std::uint16_t x, std::uint16_t y) {
    WindowKept kept;
    const std::uint16_t offset = show(screen, static_cast<std::uint32_t>(y) * screen.bytes_per_line + x);
    return dos::peek(screen.window_segment, offset);
}

bool dump_screen(const Screen& screen, std::uint16_t handle) {
    WindowKept kept;
    for (std::uint16_t y = 0; y < screen.height; ++y) {
        // Only width bytes are written per row, so line padding beyond the width is skipped.
        std::uint32_t linear = static_cast<std::uint32_t>(y) * screen.bytes_per_line;
        std::uint32_t remaining = screen.width;
        while (remaining > 0) {
            const std::uint16_t offset = show(screen, linear);
            // A write stops at the window's end. Example: 800-byte lines, y 81: offset 64800, so
            // 736 bytes, then 64 from bank 1.
            const std::uint32_t room = 0x10000u - offset;
            const std::uint16_t count = static_cast<std::uint16_t>(remaining < room ? remaining : room);
            const dos::Answer a = dos::write_far(handle, screen.window_segment, offset, count);
            if (a.error != 0 || a.value != count) return false;
            linear += count;
            remaining -= count;
        }
    }
    return true;
}

}  // namespace vdhost
