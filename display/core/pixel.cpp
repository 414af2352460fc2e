/*
 * Addresses pixels on the banked screen and in the FrameBuffer copy, and plots each pixel into
 * both. A screen address is y * bytes_per_line + x, split into a 64 KB bank and an offset;
 * set_bank moves the card's window only when the bank changes and keeps each window's bank in
 * driver.video. A copy address uses SCREEN_WIDTH bytes per row and goes through the frame cache,
 * which makes the chunk resident and dirty before any write.
 */
#include "display/core/pixel.h"

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "display/core/frame_cache.h"
#include "display/core/scale_table.h"
#include "display/core/word_math.h"
#include "display/platform/platform.h"
#include "display/platform/vbe.h"

namespace vesadisp {
namespace {

constexpr std::uint32_t BANK_BYTES = 65536ul;

std::uint16_t& current_bank(std::uint8_t window) {
    return window == READ_WINDOW ? driver.video.read_bank : driver.video.write_bank;
}

void set_bank(std::uint8_t window, std::uint16_t bank) {
    VideoWindow& video = driver.video;
    if (bank == current_bank(window)) return;
    // The window is positioned in granularity units: with gran_shift 2, bank 3 becomes position
    // 12.
    const std::uint16_t position = static_cast<std::uint16_t>(bank << video.gran_shift);
    const std::uint8_t vbe_window = window == READ_WINDOW ? video.read_window : video.write_window;
    if (!video.window_function.is_null()) {
        vbe::call_window_function(video.window_function, vbe_window, position);
    } else {
        vbe::set_window(vbe_window, position);
    }
    current_bank(window) = bank;
    // When one window serves both reading and writing, the other window's cached bank has moved
    // too.
    if (!video.windows_distinct) current_bank(window == READ_WINDOW ? WRITE_WINDOW : READ_WINDOW) = bank;
}

}  // namespace

FarPtr screen_address(std::uint8_t window, std::uint16_t x, std::uint16_t y) {
    // For example, bytes_per_line 1024 and pixel (10, 100) give 102410, which is bank 1 at offset
    // 36874.
    const std::uint32_t linear = static_cast<std::uint32_t>(y) * driver.video.bytes_per_line + x;
    const std::uint16_t bank = static_cast<std::uint16_t>(linear / BANK_BYTES);
    if (bank != current_bank(window)) set_bank(window, bank);
    const std::uint16_t segment = window == READ_WINDOW ? driver.video.read_segment : driver.video.write_segment;
    return FarPtr{static_cast<std::uint16_t>(linear % BANK_BYTES), segment};
}

void next_bank(std::uint8_t window) { set_bank(window, static_cast<std::uint16_t>(current_bank(window) + 1)); }

void previous_bank(std::uint8_t window) { set_bank(window, static_cast<std::uint16_t>(current_bank(window) - 1)); }

FarPtr frame_address(std::uint16_t x, std::uint16_t y) {
    const std::uint32_t linear = static_cast<std::uint32_t>(y) * SCREEN_WIDTH + x;
    // The chunk is marked dirty now because the caller writes through the returned pointer, so the
    // chunk must be written back when it is evicted.
    use_chunk(chunk_of(linear), COPY_WRITE);
    return buffer_address(linear);
}

// The bank and the chunk are compared here, so that the common pixel in the current ones costs
// no call.
void plot_at(std::uint32_t screen_byte, std::uint32_t frame_byte) {
    const std::uint16_t bank = static_cast<std::uint16_t>(screen_byte / BANK_BYTES);
    if (bank != driver.video.write_bank) set_bank(WRITE_WINDOW, bank);
    use_chunk(chunk_of(frame_byte), COPY_WRITE);
    const FarPtr screen{static_cast<std::uint16_t>(screen_byte % BANK_BYTES), driver.video.write_segment};
    plot_byte(screen, buffer_address(frame_byte));
}

void plot_pixel(std::uint16_t x, std::uint16_t y) {
    plot_at(static_cast<std::uint32_t>(y) * driver.video.bytes_per_line + x,
            static_cast<std::uint32_t>(y) * SCREEN_WIDTH + x);
}

void plot_clipped(std::int16_t x, std::int16_t y) {
    const PixelState& p = driver.pixels;
    // The comparison is signed, so negative coordinates are rejected before the unsigned cast.
    if (x < p.clip_x_low || x > p.clip_x_high || y < p.clip_y_low || y > p.clip_y_high) return;
    plot_pixel(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
}

void to_screen(std::int16_t& x, std::int16_t& y) {
    const DrawState& draw = driver.draw;
    // Offsets from the window's low corner are taken as unsigned 16-bit values and scaled only
    // when scale is above 1; the screen offset is added last, with 16-bit wrap.
    std::uint16_t dx = static_cast<std::uint16_t>(x - draw.win_x_low);
    std::uint16_t dy = static_cast<std::uint16_t>(y - draw.win_y_low);
    if (draw.scale > 1) {
        dx = scaled(dx);
        dy = scaled(dy);
    }
    x = wrap(dx + draw.screen_off_x);
    y = wrap(dy + draw.screen_off_y);
}

void to_screen_signed(std::int16_t& x, std::int16_t& y) {
    const DrawState& draw = driver.draw;
    std::uint16_t dx = static_cast<std::uint16_t>(x - draw.win_x_low);
    std::uint16_t dy = static_cast<std::uint16_t>(y - draw.win_y_low);
    if (draw.scale > 1) {
        dx = scaled_signed(static_cast<std::int16_t>(dx));
        dy = scaled_signed(static_cast<std::int16_t>(dy));
    }
    x = wrap(dx + draw.screen_off_x);
    y = wrap(dy + draw.screen_off_y);
}

}  // namespace vesadisp
