#include "display/core/block.h"

#include <algorithm>

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "display/core/frame_cache.h"
#include "display/core/pixel.h"
#include "display/core/row_walk.h"
#include "display/core/screen_clip.h"
#include "display/core/world_window.h"

namespace vesadisp {
namespace {

// What a block does along each of its rows.
enum BlockRun : std::uint8_t { STORE_ZERO, PLOT, INVERT, SCREEN_TO_COPY, COPY_TO_SCREEN };

// Walks the screen rectangle (x1, y1)-(x2, y2), corners in order, and the copy's rows from
// frame_y1 on, doing `run` along each row. One walk for every block, chosen by value: the blocks
// are not speed-bound per row, and the module's segment is tight.
void walk_screen_block(std::uint8_t window, Word x1, Word y1, Word x2, Word y2, Word frame_y1, BlockRun run) {
    if (x1 > x2 || y1 > y2) return;
    const std::uint16_t width = static_cast<std::uint16_t>(x2 - x1 + 1);
    const std::uint16_t height = static_cast<std::uint16_t>(y2 - y1 + 1);
    // Rows of the whole width are one stretch of the copy: the chunks inside it that a store
    // covers are not fetched.
    if ((run == STORE_ZERO || run == SCREEN_TO_COPY) && width == SCREEN_WIDTH) {
        const std::uint32_t first = static_cast<std::uint32_t>(frame_y1) * SCREEN_WIDTH;
        begin_overwrite(first, first + std::uint32_t{height} * SCREEN_WIDTH);
    }
    RowWalk walk(window, static_cast<std::uint16_t>(x1), static_cast<std::uint16_t>(y1),
                 static_cast<std::uint16_t>(frame_y1));
    walk_rows(walk, width, height, [run, width](RowWalk& w) {
        switch (run) {
        case STORE_ZERO: return w.store_run(width, 0);
        case PLOT: return w.plot_run(width);
        case INVERT: return w.invert_run(width, INVERT_MASK);
        case SCREEN_TO_COPY: return w.screen_to_copy_run(width);
        case COPY_TO_SCREEN: return w.copy_to_screen_run(width);
        }
    });
    end_overwrite();
}

// Clipped to the world window, then cut to the screen: a window that maps beyond the screen must
// not have the walk run off it or into the save surface.
void walk_world_block(Word x1, Word y1, Word x2, Word y2, BlockRun run) {
    if (!clip_block(x1, y1, x2, y2)) return;
    if (!clip_rect_to_screen(x1, y1, x2, y2)) return;
    walk_screen_block(WRITE_WINDOW, x1, y1, x2, y2, y1, run);
}

constexpr Word surface_row(Word y) { return static_cast<Word>(y + SCREEN_HEIGHT); }

}  // namespace

bool clip_block(Word& x1, Word& y1, Word& x2, Word& y2) {
    const DrawState& d = driver.draw;
    if (x1 > x2 || y1 > y2) return false;
    if (misses_window({x1, y1, x2, y2})) return false;
    if (x1 < d.win_x_low) x1 = d.win_x_low;
    if (x2 > d.win_x_high) x2 = d.win_x_high;
    if (y1 < d.win_y_low) y1 = d.win_y_low;
    if (y2 > d.win_y_high) y2 = d.win_y_high;
    to_screen(x1, y1);
    to_screen(x2, y2);
    return true;
}

void clear_block(Word x1, Word y1, Word x2, Word y2) { walk_world_block(x1, y1, x2, y2, STORE_ZERO); }

void fill_block(Word x1, Word y1, Word x2, Word y2) { walk_world_block(x1, y1, x2, y2, PLOT); }

void invert_block(Word x1, Word y1, Word x2, Word y2) { walk_world_block(x1, y1, x2, y2, INVERT); }

void save_block(Word x1, Word y1, Word x2, Word y2) {
    // Cut to the screen so that the copy never reaches past the save surface.
    x1 = std::clamp<Word>(x1, 0, SCREEN_WIDTH - 1);
    x2 = std::clamp<Word>(x2, -1, SCREEN_WIDTH - 1);
    y1 = std::clamp<Word>(y1, 0, SCREEN_HEIGHT - 1);
    y2 = std::clamp<Word>(y2, -1, SCREEN_HEIGHT - 1);
    walk_screen_block(READ_WINDOW, x1, y1, x2, y2, surface_row(y1), SCREEN_TO_COPY);
    driver.saved_block = SavedBlock{static_cast<std::uint16_t>(y1), static_cast<std::uint16_t>(x1),
                                    static_cast<std::uint16_t>(y2), static_cast<std::uint16_t>(x2), true};
}

void restore_block() {
    SavedBlock& b = driver.saved_block;
    if (!b.valid) return;
    const Word top = static_cast<Word>(b.top), left = static_cast<Word>(b.left);
    const Word bottom = static_cast<Word>(b.bottom), right = static_cast<Word>(b.right);
    // Each pass touches one surface of the copy; the passes run one after the other, so a chunk
    // or page the two surfaces share (at 800x600) is fetched and written back in turn.
    walk_screen_block(WRITE_WINDOW, left, top, right, bottom, surface_row(top), COPY_TO_SCREEN);
    walk_screen_block(READ_WINDOW, left, top, right, bottom, top, SCREEN_TO_COPY);
    b.valid = false;
}

void ignore_block(Word, Word, Word, Word) {}

}  // namespace vesadisp
