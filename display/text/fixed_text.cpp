#include "display/text/fixed_text.h"

#include <algorithm>

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "display/core/pixel.h"
#include "display/core/row_walk.h"
#include "display/core/word_math.h"
#include "display/platform/platform.h"
#include "display/text/fixed_font.h"

namespace vesadisp {
namespace {

constexpr std::uint8_t HIGH_BIT = 0x80;
constexpr std::uint8_t LOW_SEVEN_BITS = 0x7F;
constexpr UWord CSTRING_MAX = 255;

// Text the host passes by far pointer.
struct FarText {
    FarPtr first;
    Byte at(UWord i) const { return platform::read_byte(first.plus(i)); }
};

// Text inside the module itself.
struct ModuleText {
    const char* first;
    Byte at(UWord i) const { return static_cast<Byte>(first[i]); }
};

constexpr UWord text_length(const char* text) {
    UWord n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

// The screen pixels text may touch, inclusive: the world window as it lands on the screen at
// scale 1, cut to the screen. Kept in 32 bits so that no window or offset wraps around.
struct ScreenBox {
    std::int32_t x_low, y_low, x_high, y_high;
};

ScreenBox visible_box() {
    const DrawState& d = driver.draw;
    const std::int32_t left = d.screen_off_x, top = d.screen_off_y;
    return ScreenBox{std::max<std::int32_t>(left, 0), std::max<std::int32_t>(top, 0),
                     std::min<std::int32_t>(left + (std::int32_t{d.win_x_high} - d.win_x_low), SCREEN_WIDTH - 1),
                     std::min<std::int32_t>(top + (std::int32_t{d.win_y_high} - d.win_y_low), SCREEN_HEIGHT - 1)};
}

// The visible part of a run of cells: characters skip to last, the columns of the first and the
// last of them, and the cell rows, all in cell terms.
struct RunClip {
    UWord skip, last;
    std::uint8_t first_col, last_col;
    std::uint8_t first_row, last_row;
};

// Clips the run of n cells whose first cell has its top-left pixel at screen (left, top). False
// when nothing of it is visible.
bool clip_run(std::int32_t left, std::int32_t top, UWord n, const ScreenBox& box, RunClip& clip) {
    const std::int32_t right = left + std::int32_t{FIXED_CELL_WIDTH} * n - 1;
    const std::int32_t bottom = top + FIXED_CELL_HEIGHT - 1;
    if (n == 0 || left > box.x_high || right < box.x_low || top > box.y_high || bottom < box.y_low) return false;

    clip = RunClip{0, static_cast<UWord>(n - 1), 0, FIXED_LAST_CELL_COL, 0, FIXED_LAST_CELL_ROW};
    if (left < box.x_low) {  // whole cells first, then columns of the first visible one
        const std::int32_t d = box.x_low - left;
        clip.skip = static_cast<UWord>(d / FIXED_CELL_WIDTH);
        clip.first_col = static_cast<std::uint8_t>(d % FIXED_CELL_WIDTH);
    }
    if (right > box.x_high) {
        const std::int32_t e = right - box.x_high;
        clip.last = static_cast<UWord>(n - 1 - e / FIXED_CELL_WIDTH);
        clip.last_col = static_cast<std::uint8_t>(FIXED_LAST_CELL_COL - e % FIXED_CELL_WIDTH);
    }
    if (top < box.y_low) clip.first_row = static_cast<std::uint8_t>(box.y_low - top);
    if (bottom > box.y_high) clip.last_row = static_cast<std::uint8_t>(FIXED_LAST_CELL_ROW - (bottom - box.y_high));

    // A window whose low corner lies beyond its high corner shows nothing.
    if (clip.last < clip.skip || clip.first_row > clip.last_row) return false;
    return clip.last != clip.skip || clip.first_col <= clip.last_col;
}

// One code as a text of one character.
struct OneCode {
    Byte code;
    Byte at(UWord) const { return code; }
};

[[gnu::always_inline]] inline bool has_bar(Byte code) { return !driver.draw.literal_text && code >= HIGH_BIT; }

// The bits of glyph row `row` that a code draws: none for codes below 0x20, and a code with bit 7
// draws its lower seven bits unless literal_text is set.
[[gnu::always_inline]] inline std::uint8_t glyph_bits(Byte code, std::uint8_t row) {
    if (has_bar(code)) code = static_cast<Byte>(code & LOW_SEVEN_BITS);
    if (code < FIXED_FIRST_CODE) return 0;
    return FIXED_GLYPHS[code - FIXED_FIRST_CODE][row];
}

// The bars of the cells first to last on screen row sy, through plot_pixel.
template <typename Text>
void draw_bars(const Text& text, UWord first, UWord last, Word sx, Word sy, std::uint8_t first_col,
               std::uint8_t last_col) {
    for (UWord i = first;; ++i) {
        if (has_bar(text.at(i))) {
            const std::uint8_t from = i == first ? first_col : 0;
            const std::uint8_t to = i == last ? last_col : FIXED_LAST_CELL_COL;
            const std::int32_t left = std::int32_t{sx} + std::int32_t{FIXED_CELL_WIDTH} * (i - first);
            for (std::uint8_t c = from; c <= to; ++c) {
                plot_pixel(static_cast<std::uint16_t>(left + c), static_cast<std::uint16_t>(sy));
            }
        }
        if (i == last) break;
    }
}

// Glyph row `glyph_row` of the cells from column first_col of cell first on, `width` pixels from
// the walk's position: each cell's part of a piece is addressed directly and written only where
// its bits are set, up to its last set bit. A piece with no bit set leaves its chunk of the copy
// where it is.
template <typename Text>
void draw_glyph_row(const Text& text, UWord first, std::uint8_t first_col, std::uint8_t glyph_row, RowWalk& walk,
                    std::uint16_t width) {
    walk.each_piece(width, COPY_UNMAPPED, [&](FarPtr screen, FarPtr frame, std::uint16_t n, std::uint16_t done) {
        for (std::uint16_t i = 0; i < n;) {
            const std::uint16_t x = static_cast<std::uint16_t>(first_col + done + i);  // from cell first
            const std::uint8_t bit = static_cast<std::uint8_t>(x % FIXED_CELL_WIDTH);
            const std::uint16_t in_cell = std::min<std::uint16_t>(FIXED_CELL_WIDTH - bit, n - i);
            // The cell's bits from pixel i on, in bit 7 down, cut after its in_cell pixels here.
            std::uint8_t bits = static_cast<std::uint8_t>(
                (unsigned{glyph_bits(text.at(static_cast<UWord>(first + x / FIXED_CELL_WIDTH)), glyph_row)} << bit) &
                (0xFF00u >> in_cell));
            if (bits != 0) walk.prepare_copy(COPY_WRITE);
            for (std::uint16_t j = i; bits != 0; ++j, bits = static_cast<std::uint8_t>(bits << 1)) {
                if (bits & HIGH_BIT) plot_byte(screen.plus(j), frame.plus(j));
            }
            i = static_cast<std::uint16_t>(i + in_cell);
        }
    });
}

// The cells of characters first to last side by side, the first with its top-left pixel at screen
// (sx, sy): cell rows first_row to last_row, from column first_col of the first cell to column
// last_col of the last. The bars go first, then the glyph rows in one walk of the whole strip in
// address order, a screen row across every cell before the next, so that each bank and page is
// entered once; only set bits are written. Callers clip: all of it lies inside the screen.
template <typename Text>
void draw_cells(const Text& text, UWord first, UWord last, Word sx, Word sy, std::uint8_t first_row,
                std::uint8_t last_row, std::uint8_t first_col, std::uint8_t last_col) {
    if (first_row == FIXED_OVERLINE_ROW) draw_bars(text, first, last, sx, sy, first_col, last_col);
    if (first_row < FIXED_FIRST_GLYPH_ROW) first_row = FIXED_FIRST_GLYPH_ROW;
    if (first_row > last_row) return;

    const std::uint16_t width =
        static_cast<std::uint16_t>(FIXED_CELL_WIDTH * (last - first) + last_col - first_col + 1);
    RowWalk walk(static_cast<std::uint16_t>(sx + first_col), static_cast<std::uint16_t>(sy + first_row));
    std::uint8_t glyph_row = static_cast<std::uint8_t>(first_row - FIXED_FIRST_GLYPH_ROW);
    walk_rows(walk, width, static_cast<std::uint16_t>(last_row - first_row + 1), [&](RowWalk& w) {
        draw_glyph_row(text, first, first_col, glyph_row, w, width);
        ++glyph_row;
    });
}

// The cells of a run whose first cell has its bottom-left pixel at world (x, y). At scale 1 the
// world window's clip and the world-to-screen transform are both plain offsets, so the run is
// placed on the screen first and clipped there, against the window and the screen at once.
template <typename Text>
void draw_run(const Text& text, UWord n, Word x, Word y) {
    const DrawState& d = driver.draw;
    if (d.scale != 1 || n == 0) return;
    const std::int32_t left = std::int32_t{x} - d.win_x_low + d.screen_off_x;
    const std::int32_t top = std::int32_t{y} - (FIXED_CELL_HEIGHT - 1) - d.win_y_low + d.screen_off_y;
    RunClip clip;
    if (!clip_run(left, top, n, visible_box(), clip)) return;
    const std::int32_t sx = left + std::int32_t{FIXED_CELL_WIDTH} * clip.skip;
    draw_cells(text, clip.skip, clip.last, static_cast<Word>(sx), static_cast<Word>(top), clip.first_row, clip.last_row,
               clip.first_col, clip.last_col);
}

void draw_cstring(UWord limit, FarCString text, Word x, Word y) {
    const UWord most = limit < CSTRING_MAX ? static_cast<UWord>(limit + 1) : CSTRING_MAX;
    const FarText chars{text.ptr};
    UWord n = 0;
    while (n < most && chars.at(n) != 0) ++n;
    draw_run(chars, n, x, y);
}

}  // namespace

void draw_fixed_cstring_at(UWord limit, FarCString text, Word x, Word y) {
    driver.draw.pos_x = x;
    driver.draw.pos_y = y;
    if (driver.draw.scale != 1) return;
    draw_cstring(limit, text, x, y);
}

void draw_fixed_cstring_by(UWord limit, FarCString text, Word dx, Word dy) {
    const DrawState& d = driver.draw;
    draw_fixed_cstring_at(limit, text, wrap(d.pos_x + dx), wrap(d.pos_y + dy));
}

void draw_fixed_string_at(FarCountedString text, Word x, Word y) {
    driver.draw.pos_x = x;
    driver.draw.pos_y = y;
    draw_fixed_run(text.ptr.plus(1), platform::read_byte(text.ptr), x, y);
}

void draw_fixed_string_by(FarCountedString text, Word dx, Word dy) {
    const DrawState& d = driver.draw;
    draw_fixed_string_at(text, wrap(d.pos_x + dx), wrap(d.pos_y + dy));
}

void draw_version() { draw_run(ModuleText{VERSION_TEXT}, text_length(VERSION_TEXT), VERSION_X, VERSION_Y); }

void draw_fixed_run(FarPtr text, UWord n, Word x, Word y) { draw_run(FarText{text}, n, x, y); }

void draw_fixed_cell(Byte code, Word sx, Word sy, std::uint8_t first_row, std::uint8_t last_row, std::uint8_t first_col,
                     std::uint8_t last_col) {
    draw_cells(OneCode{code}, 0, 0, sx, sy, first_row, last_row, first_col, last_col);
}

}  // namespace vesadisp
