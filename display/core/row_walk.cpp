#include "display/core/row_walk.h"

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "display/core/pixel.h"
#include "display/platform/platform.h"

namespace vesadisp {

RowWalk::RowWalk(std::uint8_t window, std::uint16_t x, std::uint16_t y, std::uint16_t frame_y)
    : window_(window), screen_(screen_address(window, x, y)), frame_(frame_address(x, frame_y)) {}

RowWalk::RowWalk(std::uint16_t x, std::uint16_t y) : RowWalk(WRITE_WINDOW, x, y, y) {}

std::uint8_t RowWalk::copy() const { return platform::read_byte(frame_); }
std::uint8_t RowWalk::screen() const { return platform::read_byte(screen_); }

void RowWalk::store(std::uint8_t value) const {
    platform::write_byte(screen_, value);
    platform::write_byte(frame_, value);
}
void RowWalk::store_screen(std::uint8_t value) const { platform::write_byte(screen_, value); }
void RowWalk::store_copy(std::uint8_t value) const { platform::write_byte(frame_, value); }

void RowWalk::plot() const { store(combine_pixel(copy())); }

// An offset that wrapped (came out below what was added) has crossed into the next bank or page;
// a step never exceeds 65,535 bytes, so one advance always suffices.
void RowWalk::advance(std::uint16_t screen_delta, std::uint16_t frame_delta) {
    screen_.offset = static_cast<std::uint16_t>(screen_.offset + screen_delta);
    if (screen_.offset < screen_delta) next_bank(window_);
    frame_.offset = static_cast<std::uint16_t>(frame_.offset + frame_delta);
    if (frame_.offset < frame_delta) next_page();
}

void RowWalk::step_right() { advance(1, 1); }

void RowWalk::skip_right(std::uint16_t n) { advance(n, n); }

void RowWalk::step_down() { advance(driver.video.bytes_per_line, SCREEN_WIDTH); }

void RowWalk::next_row(std::uint16_t width) {
    advance(static_cast<std::uint16_t>(driver.video.bytes_per_line - width + 1),
            static_cast<std::uint16_t>(SCREEN_WIDTH - width + 1));
}

}  // namespace vesadisp
