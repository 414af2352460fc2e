/*
 * Cuts the screen's raster order into bands and runs a callback once per band: draw_bands walks
 * band starts from pixel 0, asks band_end where each stops, and holds the band in driver.band
 * during the callback, clearing it to {0, 0} afterwards.
 */
#include "display/vector/raster_band.h"

#include <algorithm>

namespace vesadisp {
namespace {

constexpr std::uint32_t BLOCK_BYTES = 0x10000;  // a FrameBuffer page, a block of video memory

}  // namespace

void band_rows(std::int32_t& first, std::int32_t& last) {
    if (!band_active()) {
        first = 0;
        last = SCREEN_HEIGHT - 1;
        return;
    }
    first = static_cast<std::int32_t>(driver.band.first / SCREEN_WIDTH);
    last = static_cast<std::int32_t>((driver.band.end - 1) / SCREEN_WIDTH);
}

std::uint32_t band_end(std::uint32_t first) {
    const std::uint32_t page_end = (first / BLOCK_BYTES + 1) * BLOCK_BYTES;
    // The video address of the band's first pixel, and the first pixel at or past the next block.
    const std::uint32_t line = driver.video.bytes_per_line < SCREEN_WIDTH ? SCREEN_WIDTH : driver.video.bytes_per_line;
    const std::uint32_t y = first / SCREEN_WIDTH, x = first % SCREEN_WIDTH;
    const std::uint32_t next_block = ((y * line + x) / BLOCK_BYTES + 1) * BLOCK_BYTES;
    const std::uint32_t block_y = next_block / line, block_x = next_block % line;
    const std::uint32_t block_end =
        block_x >= SCREEN_WIDTH ? (block_y + 1) * SCREEN_WIDTH : block_y * SCREEN_WIDTH + block_x;
    return std::min({page_end, block_end, SCREEN_PIXELS});
}

void draw_bands(void (*draw)(void*), void* context, bool by_band, std::int32_t first_row, std::int32_t last_row) {
    if (!by_band) return draw(context);
    const std::uint32_t rows_first = static_cast<std::uint32_t>(std::max<std::int32_t>(first_row, 0)) * SCREEN_WIDTH;
    const std::uint32_t rows_end =
        static_cast<std::uint32_t>(std::clamp<std::int32_t>(last_row + 1, 0, SCREEN_HEIGHT)) * SCREEN_WIDTH;
    // Starting from pixel 0 whatever the rows keeps the cuts fixed; each band ends past its start,
    // so the loop advances.
    for (std::uint32_t first = 0; first < rows_end;) {
        const std::uint32_t end = band_end(first);
        if (end > rows_first) {
            driver.band = {first, end};
            draw(context);
        }
        first = end;
    }
    driver.band = {0, 0};
}

}  // namespace vesadisp
