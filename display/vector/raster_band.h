// Drawing a shape band by band: the screen cut, in raster order, into bands that each lie in one
// page of the FrameBuffer and one 64 KB block of video memory, and the shape drawn once per band
// with its lines plotting only the pixels inside it. A shape whose lines cross many rows one after
// the other (a band of an arc that fans out from its centre) then moves the window and the
// FrameBuffer's page once per band instead of on every line. Every pixel is written as often as
// before and dashed lines keep their count, so the result is the same in OR and in XOR mode.
#pragma once
#include <cstdint>

#include "display/core/build_config.h"
#include "display/core/driver_state.h"

namespace vesadisp {

inline constexpr std::uint32_t SCREEN_PIXELS = std::uint32_t{SCREEN_WIDTH} * SCREEN_HEIGHT;

inline bool band_active() { return driver.band.end != 0; }

// True when screen pixel (x, y) is in the current band (always when none is set).
// Inline: the line walk asks it for every pixel.
inline bool in_band(std::int32_t x, std::int32_t y) {
    if (!band_active()) return true;
    const std::uint32_t at = static_cast<std::uint32_t>(y) * SCREEN_WIDTH + static_cast<std::uint32_t>(x);
    return at >= driver.band.first && at < driver.band.end;
}

// The rows the current band touches, first and last (the whole screen when none is set).
void band_rows(std::int32_t& first, std::int32_t& last);

// The raster index where the band starting at `first` ends: the next page boundary of the
// FrameBuffer or the first pixel of the next 64 KB block of video memory, whichever comes first.
std::uint32_t band_end(std::uint32_t first);

// Calls draw(context) once per band of the screen that touches rows first_row to last_row, top
// to bottom, with the band set; or, when not `by_band`, once over the whole screen.
void draw_bands(void (*draw)(void*), void* context, bool by_band, std::int32_t first_row, std::int32_t last_row);

// draw_bands for any callable (one copy of the loop for every shape, and one call site of the
// shape's walk, so that it is compiled once).
template <typename Draw>
void draw_band_by_band(Draw draw, bool by_band = true, std::int32_t first_row = 0,
                       std::int32_t last_row = SCREEN_HEIGHT - 1) {
    draw_bands([](void* context) { (*static_cast<Draw*>(context))(); }, &draw, by_band, first_row, last_row);
}

}  // namespace vesadisp
