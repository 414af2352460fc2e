#include "display/core/row_walk.h"

#include <algorithm>

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "display/core/ext_memory.h"
#include "display/core/pixel.h"
#include "display/platform/platform.h"

namespace vesadisp {
namespace {

// A bank of the screen window is 64 KB, a 16-bit offset, as a page of the TransferBuffer is.
constexpr std::uint32_t BANK_BYTES = 65536ul;

}  // namespace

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

// An offset that wrapped (came out below what was added) has crossed into the next bank or page;
// a step never exceeds 65,535 bytes, so one advance always suffices.
void RowWalk::advance(std::uint16_t screen_delta, std::uint16_t frame_delta) {
    screen_.offset = static_cast<std::uint16_t>(screen_.offset + screen_delta);
    if (screen_.offset < screen_delta) next_bank(window_);
    frame_.offset = static_cast<std::uint16_t>(frame_.offset + frame_delta);
    if (frame_.offset < frame_delta) next_page();
}

std::uint16_t RowWalk::piece_length(std::uint16_t count) const {
    const std::uint32_t bank_room = BANK_BYTES - screen_.offset, page_room = PAGE_BYTES - frame_.offset;
    std::uint32_t n = count;
    if (bank_room < n) n = bank_room;
    if (page_room < n) n = page_room;
    return static_cast<std::uint16_t>(n);
}

void RowWalk::store_run(std::uint16_t count, std::uint8_t value) {
    each_piece(count, [value](FarPtr screen, FarPtr frame, std::uint16_t n, std::uint16_t) {
        platform::store_span(screen, n, value);
        platform::store_span(frame, n, value);
    });
}

// The new values are made in the copy, then copied to the screen.
void RowWalk::combine_run(std::uint16_t count, std::uint8_t value, bool exclusive) {
    each_piece(count, [value, exclusive](FarPtr screen, FarPtr frame, std::uint16_t n, std::uint16_t) {
        platform::combine_span(frame, n, value, exclusive);
        platform::copy_span(screen, frame, n);
    });
}

void RowWalk::plot_run(std::uint16_t count) {
    combine_run(count, driver.draw.pixel_value, driver.draw.write_mode != WRITE_OR);
}

void RowWalk::invert_run(std::uint16_t count, std::uint8_t mask) { combine_run(count, mask, true); }

void RowWalk::screen_to_copy_run(std::uint16_t count) {
    each_piece(count, [](FarPtr screen, FarPtr frame, std::uint16_t n, std::uint16_t) {
        platform::copy_span(frame, screen, n);
    });
}

void RowWalk::copy_to_screen_run(std::uint16_t count) {
    each_piece(count, [](FarPtr screen, FarPtr frame, std::uint16_t n, std::uint16_t) {
        platform::copy_span(screen, frame, n);
    });
}

// The column in pieces whose pixels all lie in the current bank and page: a piece's pixels are
// addressed by stepping its far addresses a row at a time, and the walk carries between pieces.
void RowWalk::plot_down(std::uint16_t count) {
    const std::uint16_t row = driver.video.bytes_per_line;
    for (;;) {
        const std::uint16_t screen_rows = static_cast<std::uint16_t>((0xFFFFu - screen_.offset) / row + 1);
        const std::uint16_t frame_rows = static_cast<std::uint16_t>((0xFFFFu - frame_.offset) / SCREEN_WIDTH + 1);
        const std::uint16_t n = std::min({count, screen_rows, frame_rows});
        FarPtr screen = screen_, frame = frame_;
        for (std::uint16_t i = 0; i < n; ++i) {
            plot_byte(screen, frame);
            screen.offset = static_cast<std::uint16_t>(screen.offset + row);
            frame.offset = static_cast<std::uint16_t>(frame.offset + SCREEN_WIDTH);
        }
        screen_.offset = static_cast<std::uint16_t>(screen_.offset + (n - 1u) * row);
        frame_.offset = static_cast<std::uint16_t>(frame_.offset + (n - 1u) * SCREEN_WIDTH);
        count = static_cast<std::uint16_t>(count - n);
        if (count == 0) return;
        step_down();
    }
}

void RowWalk::carry_bank(bool forward) {
    if (forward) {
        next_bank(window_);
    } else {
        previous_bank(window_);
    }
}

void RowWalk::carry_page(bool forward) {
    if (forward) {
        next_page();
    } else {
        previous_page();
    }
}

void RowWalk::step_right() { advance(1, 1); }

void RowWalk::skip_right(std::uint16_t n) { advance(n, n); }

void RowWalk::step_down() { advance(driver.video.bytes_per_line, SCREEN_WIDTH); }

void RowWalk::next_row(std::uint16_t width) {
    advance(static_cast<std::uint16_t>(driver.video.bytes_per_line - width + 1),
            static_cast<std::uint16_t>(SCREEN_WIDTH - width + 1));
}

}  // namespace vesadisp
