// Walks a screen pointer and a FrameBuffer pointer together over a run of pixels, carrying into
// the next bank and the next page as their 16-bit offsets wrap. Runs, blocks, glyph cells and the
// pointer all walk memory with it, rows top to bottom and each row left to right.
//
// The copy's chunk under the walk is made resident at its first use, not when the walk arrives:
// a walk that passes over a chunk without touching it moves nothing.
#pragma once
#include <cstdint>
#include <type_traits>

#include "display/core/frame_cache.h"
#include "display/core/pixel.h"
#include "display/platform/far_ptr.h"
#include "display/platform/platform.h"

namespace vesadisp {

class RowWalk {
public:
    // Starts on screen pixel (x, y) through `window` and on FrameBuffer byte (x, frame_y).
    RowWalk(std::uint8_t window, std::uint16_t x, std::uint16_t y, std::uint16_t frame_y);
    // Starts on pixel (x, y) of screen and picture, through the write window.
    RowWalk(std::uint16_t x, std::uint16_t y);

    std::uint8_t copy();             // the FrameBuffer byte
    std::uint8_t screen() const;     // the screen byte (through a readable window only)
    void store(std::uint8_t value);  // the same value to screen and copy
    void store_screen(std::uint8_t value) const;
    void store_copy(std::uint8_t value);
    // Combines the pixel value into screen and copy: inline, as it is the pixel path of every
    // per-pixel walk.
    [[gnu::always_inline]] void plot() {
        prepare_copy(COPY_WRITE);
        plot_byte(screen_, frame_);
    }

    // Makes the copy's chunk under the walk resident for the use (a walk's accessors do it; a
    // piece that writes only some of its pixels calls it before its first write).
    [[gnu::always_inline]] void prepare_copy(CopyUse use) {
        if (copy_ready_ < use) make_ready(use);
    }

    // Runs of `count` pixels (at least 1) from the walk's position along the row; the walk ends on
    // the run's last pixel, as after count - 1 step_right.
    void store_run(std::uint16_t count, std::uint8_t value);  // the same value to screen and copy
    void plot_run(std::uint16_t count);                       // the pixel value by the write mode
    void invert_run(std::uint16_t count, std::uint8_t mask);  // copy XOR mask to screen and copy
    void screen_to_copy_run(std::uint16_t count);             // through a readable window
    void copy_to_screen_run(std::uint16_t count);

    // n pixels down the column from the walk's position, combining the pixel value into each; the
    // walk ends on the last.
    void plot_down(std::uint16_t count);

    // Moves by a signed number of bytes on the screen and in the copy, each of magnitude at most
    // 32,767, so that at most one bank and one page is crossed: how a line steps from pixel to
    // pixel. Callers keep the walk on the screen and in its surface.
    // A step of at most 32,767 bytes that wraps the 16-bit offset lands at least 32,769 bytes
    // away from where it started, in another chunk: the chunk test catches the page carry too.
    [[gnu::always_inline]] void shift(std::int16_t screen_delta, std::int16_t frame_delta) {
        const std::int32_t screen = std::int32_t{screen_.offset} + screen_delta;
        screen_.offset = static_cast<std::uint16_t>(screen);
        if (static_cast<std::uint32_t>(screen) > 0xFFFFu) carry_bank(screen > 0);
        step_copy(frame_delta);
    }

    void step_right();                   // to the next pixel of the row
    void skip_right(std::uint16_t n);    // n pixels further along the row
    void step_down();                    // to the pixel below
    void next_row(std::uint16_t width);  // from the last pixel of a row of `width` to the first of the next

    // Hands piece(screen, frame, n, done) the pieces of a run of `count` pixels (at least 1) from
    // the walk's position, in order, each inside one bank and one chunk of the copy: n pixels
    // from the far addresses screen and frame, after `done` pixels of the run, the chunk made
    // ready for `use` first (COPY_UNMAPPED: the piece calls prepare_copy itself). Carries between
    // them and ends on the run's last pixel, as the runs above do.
    template <typename Piece>
    void each_piece(std::uint16_t count, CopyUse use, Piece piece) {
        for (std::uint16_t done = 0;;) {
            const std::uint16_t n = piece_length(static_cast<std::uint16_t>(count - done));
            prepare_copy(use);
            piece(screen_, frame_, n, done);
            done = static_cast<std::uint16_t>(done + n);
            if (done == count) {
                advance(static_cast<std::uint16_t>(n - 1), static_cast<std::uint16_t>(n - 1));
                return;
            }
            advance(n, n);
        }
    }

private:
    // Moves the copy's offset by delta (at most 32,767 bytes either way, or a forward step of at
    // most a row): a step into another chunk goes through leave_chunk.
    [[gnu::always_inline]] void step_copy(std::int32_t delta) {
        const std::uint16_t from = frame_.offset;
        const std::int32_t frame = std::int32_t{from} + delta;
        frame_.offset = static_cast<std::uint16_t>(frame);
        if (static_cast<std::uint16_t>(from ^ frame_.offset) >= CHUNK_BYTES) leave_chunk(frame);
    }
    void carry_bank(bool forward);
    // After a step into another chunk: the walk's copy is no longer known to be resident, and a
    // step that wrapped the offset (`frame`, the unwrapped sum) is in the next or previous page.
    void leave_chunk(std::int32_t frame);
    void make_ready(CopyUse use);
    void advance(std::uint16_t screen_delta, std::uint16_t frame_delta);
    // The pixels from the walk's position that lie in its current bank and chunk, at most count.
    std::uint16_t piece_length(std::uint16_t count) const;
    void combine_run(std::uint16_t count, std::uint8_t value, bool exclusive);

    std::uint8_t window_;
    FarPtr screen_;
    FarPtr frame_;        // at offset (raster address % 65536) of the TransferBuffer
    std::uint16_t page_;  // raster address / 65536 of the walk's copy byte
    CopyUse copy_ready_;  // how far the chunk under the walk is known to be resident
};

// Hands a visitor the walk and the pixel's column and row inside the walked area (0, 0 at its
// first pixel). A visitor that needs no position may take the walk alone.
template <typename Visit>
void visit_at(Visit& visit, RowWalk& walk, std::uint16_t col, std::uint16_t row) {
    if constexpr (std::is_invocable_v<Visit&, RowWalk&, std::uint16_t, std::uint16_t>) {
        visit(walk, col, row);
    } else {
        visit(walk);
    }
}

// Visits every pixel of a width x height rectangle that starts at the walk's position, rows top to
// bottom and each row left to right, calling visit(walk, col, row) (or visit(walk)) for each.
// Empty sizes visit nothing.
template <typename Visit>
void walk_rectangle(RowWalk& walk, std::uint16_t width, std::uint16_t height, Visit visit) {
    for (std::uint16_t row = 0; row < height; ++row) {
        for (std::uint16_t col = 0; col < width; ++col) {
            visit_at(visit, walk, col, row);
            if (col + 1u < width) walk.step_right();
        }
        if (row + 1u < height) walk.next_row(width);
    }
}

// Hands run(walk) each row of a width x height rectangle that starts at the walk's position, top
// to bottom; run works along its row with one of the walk's runs of `width`. Empty sizes do nothing.
template <typename Run>
void walk_rows(RowWalk& walk, std::uint16_t width, std::uint16_t height, Run run) {
    if (width == 0) return;
    for (std::uint16_t row = 0; row < height; ++row) {
        run(walk);
        if (row + 1u < height) walk.next_row(width);
    }
}

// Visits `height` pixels downwards from the walk's position, as column 0 of a rectangle.
template <typename Visit>
void walk_column(RowWalk& walk, std::uint16_t height, Visit visit) {
    for (std::uint16_t row = 0; row < height; ++row) {
        visit_at(visit, walk, 0, row);
        if (row + 1u < height) walk.step_down();
    }
}

}  // namespace vesadisp
