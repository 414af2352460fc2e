// The pixel layer: addressing the screen through the card's windows and the FrameBuffer copy
// through the TransferBuffer, plotting single pixels, and the world-to-screen transform.
//
// Every pixel exists twice, on the screen and in the copy. The old value always comes from the
// copy; the result is written to both.
#pragma once
#include <cstdint>

#include "display/core/driver_state.h"
#include "display/platform/far_ptr.h"
#include "display/platform/platform.h"

namespace vesadisp {

inline constexpr std::uint8_t READ_WINDOW = 0;
inline constexpr std::uint8_t WRITE_WINDOW = 1;

// Positions the selected window on the pixel's bank; returns the window's segment with the offset.
// Callers pass a pixel inside the screen.
FarPtr screen_address(std::uint8_t window, std::uint16_t x, std::uint16_t y);
// Positions the selected window on the bank after (before) its current one.
void next_bank(std::uint8_t window);
void previous_bank(std::uint8_t window);
// Makes the TransferBuffer hold the byte's chunk of the FrameBuffer, ready to be written; returns
// where the byte is. Callers pass a byte inside the two surfaces (y below 2 * SCREEN_HEIGHT).
FarPtr frame_address(std::uint16_t x, std::uint16_t y);

// Combines the pixel value into pixel (x, y) by the write mode, on screen and copy. Callers clip.
void plot_pixel(std::uint16_t x, std::uint16_t y);
// plot_pixel of the pixel at screen byte y * bytes_per_line + x and copy byte y * SCREEN_WIDTH + x,
// for walks that step those addresses instead of (x, y).
void plot_at(std::uint32_t screen_byte, std::uint32_t frame_byte);
// plot_pixel when (x, y) lies inside the screen clip rectangle.
void plot_clipped(std::int16_t x, std::int16_t y);

// World point to screen point, in place, with 16-bit wrap-around. With a scale above 1 the point
// must not lie below the window's low corner.
void to_screen(std::int16_t& x, std::int16_t& y);
// As to_screen, with points below the low corner scaled symmetrically about it.
void to_screen_signed(std::int16_t& x, std::int16_t& y);

// The value of pixel_value combined into old by the current write mode.
[[gnu::always_inline]] inline std::uint8_t combine_pixel(std::uint8_t old) {
    const DrawState& draw = driver.draw;
    return draw.write_mode == WRITE_OR ? static_cast<std::uint8_t>(old | draw.pixel_value)
                                       : static_cast<std::uint8_t>(old ^ draw.pixel_value);
}

// Combines the pixel value into the copy's byte and writes the result to the screen's too.
[[gnu::always_inline]] inline void plot_byte(FarPtr screen, FarPtr copy) {
    const std::uint8_t value = combine_pixel(platform::read_byte(copy));
    platform::write_byte(screen, value);
    platform::write_byte(copy, value);
}

}  // namespace vesadisp
