// The screen as the card shows it, read back through window A: single pixels and a raw dump
// (width x height bytes, top row first). The window's position is put back afterwards, so the
// driver finds the card as it left it.
#pragma once
#include <cstdint>

namespace vdhost {

struct Screen {
    std::uint16_t width;
    std::uint16_t height;
    std::uint16_t bytes_per_line;
    std::uint16_t window_segment;
    std::uint16_t positions_per_bank;  // window positions per 64 KB
};

// The current VBE mode's geometry; false when no VBE graphics mode is set.
bool current_screen(Screen& screen);
std::uint8_t read_pixel(const Screen& screen, std::uint16_t x, std::uint16_t y);
// Writes the whole screen to an open file; false when DOS refuses a write.
bool dump_screen(const Screen& screen, std::uint16_t handle);

}  // namespace vdhost
