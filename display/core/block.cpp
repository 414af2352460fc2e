#include "display/core/block.h"

#include <algorithm>

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "display/core/pixel.h"
#include "display/core/row_walk.h"
#include "display/core/screen_clip.h"
#include "display/core/world_window.h"

namespace vesadisp {
namespace {

// Walks the screen rectangle (x1, y1)-(x2, y2), corners in order, handing `run` the walk and the
// width of each row.
template <typename Run>
void walk_screen_block(std::uint8_t window, Word x1, Word y1, Word x2, Word y2, Word frame_y1, Run run) {
    if (x1 > x2 || y1 > y2) return;
    RowWalk walk(window, static_cast<std::uint16_t>(x1), static_cast<std::uint16_t>(y1),
                 static_cast<std::uint16_t>(frame_y1));
    const std::uint16_t width = static_cast<std::uint16_t>(x2 - x1 + 1);
    walk_rows(walk, width, static_cast<std::uint16_t>(y2 - y1 + 1), [&](RowWalk& w) { run(w, width); });
}

// Clipped to the world window, then cut to the screen: a window that maps beyond the screen must
// not have the walk run off it or into the save surface.
template <typename Run>
void walk_world_block(Word x1, Word y1, Word x2, Word y2, Run run) {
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

void clear_block(Word x1, Word y1, Word x2, Word y2) {
    walk_world_block(x1, y1, x2, y2, [](RowWalk& w, std::uint16_t n) { w.store_run(n, 0); });
}

void fill_block(Word x1, Word y1, Word x2, Word y2) {
    walk_world_block(x1, y1, x2, y2, [](RowWalk& w, std::uint16_t n) { w.plot_run(n); });
}

void invert_block(Word x1, Word y1, Word x2, Word y2) {
    walk_world_block(x1, y1, x2, y2, [](RowWalk& w, std::uint16_t n) { w.invert_run(n, INVERT_MASK); });
}

void save_block(Word x1, Word y1, Word x2, Word y2) {
    // Cut to the screen so that the copy never reaches past the save surface.
    x1 = std::clamp<Word>(x1, 0, SCREEN_WIDTH - 1);
    x2 = std::clamp<Word>(x2, -1, SCREEN_WIDTH - 1);
    y1 = std::clamp<Word>(y1, 0, SCREEN_HEIGHT - 1);
    y2 = std::clamp<Word>(y2, -1, SCREEN_HEIGHT - 1);
    walk_screen_block(READ_WINDOW, x1, y1, x2, y2, surface_row(y1),
                      [](RowWalk& w, std::uint16_t n) { w.screen_to_copy_run(n); });
    driver.saved_block = SavedBlock{static_cast<std::uint16_t>(y1), static_cast<std::uint16_t>(x1),
                                    static_cast<std::uint16_t>(y2), static_cast<std::uint16_t>(x2), true};
}

void restore_block() {
    SavedBlock& b = driver.saved_block;
    if (!b.valid) return;
    const Word top = static_cast<Word>(b.top), left = static_cast<Word>(b.left);
    const Word bottom = static_cast<Word>(b.bottom), right = static_cast<Word>(b.right);
    // Each pass touches one surface of the copy only: the two surfaces never share a page.
    walk_screen_block(WRITE_WINDOW, left, top, right, bottom, surface_row(top),
                      [](RowWalk& w, std::uint16_t n) { w.copy_to_screen_run(n); });
    walk_screen_block(READ_WINDOW, left, top, right, bottom, top,
                      [](RowWalk& w, std::uint16_t n) { w.screen_to_copy_run(n); });
    b.valid = false;
}

void ignore_block(Word, Word, Word, Word) {}

}  // namespace vesadisp
