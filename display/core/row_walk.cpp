#include "display/core/row_walk.h"

#include <algorithm>

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "display/core/pixel.h"
#include "display/platform/platform.h"

namespace vesadisp {
namespace {

// A bank of the screen window is 64 KB, a 16-bit offset.
constexpr std::uint32_t BANK_BYTES = 65536ul;

}  // namespace

RowWalk::RowWalk(std::uint8_t window, std::uint16_t x, std::uint16_t y, std::uint16_t frame_y)
    : window_(window), screen_(screen_address(window, x, y)), copy_ready_(COPY_UNMAPPED) {
    const std::uint32_t linear = static_cast<std::uint32_t>(frame_y) * SCREEN_WIDTH + x;
    frame_ = buffer_address(linear);
    page_ = static_cast<std::uint16_t>(linear >> 16);
}

RowWalk::RowWalk(std::uint16_t x, std::uint16_t y) : RowWalk(WRITE_WINDOW, x, y, y) {}

std::uint8_t RowWalk::copy() {
    prepare_copy(COPY_READ);
    return platform::read_byte(frame_);
}
std::uint8_t RowWalk::screen() const { return platform::read_byte(screen_); }

void RowWalk::store(std::uint8_t value) {
    platform::write_byte(screen_, value);
    store_copy(value);
}
void RowWalk::store_screen(std::uint8_t value) const { platform::write_byte(screen_, value); }
void RowWalk::store_copy(std::uint8_t value) {
    prepare_copy(COPY_WRITE);
    platform::write_byte(frame_, value);
}

void RowWalk::make_ready(CopyUse use) {
    map_chunk(chunk_at(page_, frame_.offset), use);
    copy_ready_ = use;
}

void RowWalk::leave_chunk(std::int32_t frame) {
    copy_ready_ = COPY_UNMAPPED;
    if (frame > 0xFFFF) ++page_;
    if (frame < 0) --page_;
}

// An offset that wrapped (came out below what was added) has crossed into the next bank or page;
// a step never exceeds 65,535 bytes, so one advance always suffices. The walks step by a row at
// most (never 57,344 bytes, 64 KB less a chunk), so a step that wraps the copy's offset always
// lands in another chunk: one test finds both.
void RowWalk::advance(std::uint16_t screen_delta, std::uint16_t frame_delta) {
    screen_.offset = static_cast<std::uint16_t>(screen_.offset + screen_delta);
    if (screen_.offset < screen_delta) next_bank(window_);
    step_copy(frame_delta);
}

std::uint16_t RowWalk::piece_length(std::uint16_t count) const {
    const std::uint32_t bank_room = BANK_BYTES - screen_.offset;
    const std::uint16_t chunk_room = static_cast<std::uint16_t>(CHUNK_BYTES - (frame_.offset & (CHUNK_BYTES - 1)));
    std::uint32_t n = count;
    if (bank_room < n) n = bank_room;
    if (chunk_room < n) n = chunk_room;
    return static_cast<std::uint16_t>(n);
}

void RowWalk::store_run(std::uint16_t count, std::uint8_t value) {
    each_piece(count, COPY_WRITE, [value](FarPtr screen, FarPtr frame, std::uint16_t n, std::uint16_t) {
        platform::store_span(screen, n, value);
        platform::store_span(frame, n, value);
    });
}

// The new values are made in the copy, then copied to the screen.
void RowWalk::combine_run(std::uint16_t count, std::uint8_t value, bool exclusive) {
    each_piece(count, COPY_WRITE, [value, exclusive](FarPtr screen, FarPtr frame, std::uint16_t n, std::uint16_t) {
        platform::combine_span(frame, n, value, exclusive);
        platform::copy_span(screen, frame, n);
    });
}

void RowWalk::plot_run(std::uint16_t count) {
    combine_run(count, driver.draw.pixel_value, driver.draw.write_mode != WRITE_OR);
}

void RowWalk::invert_run(std::uint16_t count, std::uint8_t mask) { combine_run(count, mask, true); }

void RowWalk::screen_to_copy_run(std::uint16_t count) {
    each_piece(count, COPY_WRITE, [](FarPtr screen, FarPtr frame, std::uint16_t n, std::uint16_t) {
        platform::copy_span(frame, screen, n);
    });
}

void RowWalk::copy_to_screen_run(std::uint16_t count) {
    each_piece(count, COPY_READ, [](FarPtr screen, FarPtr frame, std::uint16_t n, std::uint16_t) {
        platform::copy_span(screen, frame, n);
    });
}

// The column in pieces whose pixels all lie in the current bank and chunk: a piece's pixels are
// addressed by stepping its far addresses a row at a time, and the walk carries between pieces.
void RowWalk::plot_down(std::uint16_t count) {
    const std::uint16_t row = driver.video.bytes_per_line;
    for (;;) {
        const std::uint16_t screen_rows = static_cast<std::uint16_t>((0xFFFFu - screen_.offset) / row + 1);
        const std::uint16_t chunk_rest =
            static_cast<std::uint16_t>((CHUNK_BYTES - 1) - (frame_.offset & (CHUNK_BYTES - 1)));
        const std::uint16_t frame_rows = static_cast<std::uint16_t>(chunk_rest / SCREEN_WIDTH + 1);
        const std::uint16_t n = std::min({count, screen_rows, frame_rows});
        prepare_copy(COPY_WRITE);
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

void RowWalk::step_right() { advance(1, 1); }

void RowWalk::skip_right(std::uint16_t n) { advance(n, n); }

void RowWalk::step_down() { advance(driver.video.bytes_per_line, SCREEN_WIDTH); }

void RowWalk::next_row(std::uint16_t width) {
    advance(static_cast<std::uint16_t>(driver.video.bytes_per_line - width + 1),
            static_cast<std::uint16_t>(SCREEN_WIDTH - width + 1));
}

}  // namespace vesadisp
