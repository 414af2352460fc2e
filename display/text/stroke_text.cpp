#include "display/text/stroke_text.h"

#include <algorithm>

#include "display/core/driver_link.h"
#include "display/core/driver_state.h"
#include "display/core/scale_table.h"
#include "display/core/word_math.h"
#include "display/platform/platform.h"
#include "display/text/fixed_text.h"
#include "display/text/stroke_font.h"
#include "display/vector/line.h"
#include "display/vector/raster_band.h"

namespace vesadisp {
namespace {

constexpr Byte OVERLINE_BIT = 0x80;
constexpr Word OVERLINE_Y = -8;  // font units above the baseline
constexpr Word OVERLINE_LENGTH = 8;
// A column puts each character 10 units below the last and cancels the glyph's own advance of 8.
constexpr Word COLUMN_STEP_X = -8;
constexpr Word COLUMN_STEP_Y = 10;
constexpr Byte LAST_MARKER_CODE = 0x20;  // a single character up to here is never handed over
constexpr UWord CSTRING_MAX = 255;

// text_buffer: the CountedString a NUL-terminated string is copied into, in the module's segment.
FarPtr text_buffer() { return platform::module_ptr(image::TEXT_BUFFER); }

// A 16-bit product, as the machine forms it.
Word times(Word v, Word s) { return wrap(std::int32_t{v} * s); }

void clear_text_flags() {
    driver.draw.symbol_next = false;
    driver.draw.literal_text = false;
}

// The list for a code whose overline bit is already dealt with; uses up symbol_next.
const StrokeWord* glyph_strokes(Byte code) {
    if (!driver.draw.symbol_next) return main_glyph(code);
    driver.draw.symbol_next = false;
    return code < SYMBOL_GLYPH_COUNT ? symbol_glyph(code) : main_glyph(code);
}

void reach(Word x, Word y) {
    StrokeBox& box = driver.stroke_box;
    box.x_low = std::min(box.x_low, x);
    box.x_high = std::max(box.x_high, x);
    box.y_low = std::min(box.y_low, y);
    box.y_high = std::max(box.y_high, y);
}

// A line of a glyph from the pen: drawn, or while the run is measured, only added to its box.
void pen_line_by(Word dx, Word dy) {
    DrawState& d = driver.draw;
    if (!driver.stroke_box.on) return draw_line_by(dx, dy);
    reach(d.pos_x, d.pos_y);
    d.pos_x = wrap(d.pos_x + dx);
    d.pos_y = wrap(d.pos_y + dy);
    reach(d.pos_x, d.pos_y);
}

void draw_overline(Word x, Word y, Word s) {
    DrawState& d = driver.draw;
    d.pos_x = x;
    d.pos_y = wrap(y + times(OVERLINE_Y, s));
    pen_line_by(times(OVERLINE_LENGTH, s), 0);
    d.pos_x = x;
    d.pos_y = y;
}

// The pen is the current position: the list starts from it and leaves it where the list ends.
void draw_strokes(const StrokeWord* list, Word s) {
    DrawState& d = driver.draw;
    for (; *list != STROKE_END; ++list) {
        const Word dx = times(stroke_dx(*list), s), dy = times(stroke_dy(*list), s);
        if (stroke_pen(*list)) {
            pen_line_by(dx, dy);
        } else {
            d.pos_x = wrap(d.pos_x + dx);
            d.pos_y = wrap(d.pos_y + dy);
        }
    }
}

bool goes_to_fixed_font(FarCountedString text, Byte count, Word size) {
    if (size != 1 || driver.draw.scale != 1) return false;
    return count != 1 || platform::read_byte(text.ptr.plus(1)) > LAST_MARKER_CODE;
}

void draw_stroke_glyphs(FarCountedString text, Byte count, Word size) {
    const bool column = size < 0;
    const Word s = column ? wrap(-std::int32_t{size}) : size;
    const Word step_x = column ? times(COLUMN_STEP_X, s) : Word{0};
    const Word step_y = column ? times(COLUMN_STEP_Y, s) : Word{0};
    Word px = driver.draw.pos_x, py = driver.draw.pos_y;
    for (UWord i = 1; i <= count; ++i) {
        draw_stroke_glyph(platform::read_byte(text.ptr.plus(i)), px, py, s);
        px = wrap(px + step_x);
        py = wrap(py + step_y);
    }
}

// The box of the lines the run draws, gathered by walking it without drawing: empty (low above
// high) when it draws none.
StrokeBox run_box(FarCountedString text, Byte count, Word size) {
    const bool symbol_next = driver.draw.symbol_next;
    driver.stroke_box = {true, 32767, 32767, -32768, -32768};
    draw_stroke_glyphs(text, count, size);
    driver.stroke_box.on = false;
    driver.draw.symbol_next = symbol_next;
    return driver.stroke_box;
}

// The screen row of world row y of the window, as to_screen gives it but without its 16-bit wrap.
std::int32_t unwrapped_screen_row(Word y) {
    const DrawState& d = driver.draw;
    std::uint16_t dy = static_cast<std::uint16_t>(y - d.win_y_low);
    if (d.scale > 1) dy = scaled(dy);
    return std::int32_t{dy} + d.screen_off_y;
}

// The screen rows of a run that lies wholly inside the window: its lines are then drawn between
// their own ends, whose rows bound theirs. False for a run reaching past the window (cut there,
// a line's ends move) or whose rows wrap round on their way to the screen.
bool screen_rows(const StrokeBox& box, std::int32_t& first, std::int32_t& last) {
    const DrawState& d = driver.draw;
    if (box.x_low < d.win_x_low || box.x_high > d.win_x_high || box.y_low < d.win_y_low || box.y_high > d.win_y_high) {
        return false;
    }
    first = unwrapped_screen_row(box.y_low);
    last = unwrapped_screen_row(box.y_high);
    constexpr std::int32_t WORD_LOW = -32768, WORD_HIGH = 32767;
    return first >= WORD_LOW && last <= WORD_HIGH && first <= last;
}

// The strokes of a run of glyphs cross rows one after the other (a glyph's strokes go up and down
// its height, a column of glyphs goes down the screen): the run is drawn band by band over the
// rows it reaches (all of them when that cannot be told), which writes the same pixels as often. Every pass starts from
// the same state: each glyph leaves the position as it found it, and the symbol flag the first glyph uses up is set
// again.
void draw_stroke_run(FarCountedString text, Byte count, Word size) {
    const bool symbol_next = driver.draw.symbol_next;
    std::int32_t first_row = 0, last_row = SCREEN_HEIGHT - 1;
    if (!screen_rows(run_box(text, count, size), first_row, last_row)) {
        first_row = 0;
        last_row = SCREEN_HEIGHT - 1;
    }
    draw_band_by_band(
        [&] {
            driver.draw.symbol_next = symbol_next;
            draw_stroke_glyphs(text, count, size);
        },
        true, first_row, last_row);
}

}  // namespace

void draw_stroke_glyph(Byte code, Word& x, Word& y, Word size) {
    DrawState& d = driver.draw;
    const Word saved_x = d.pos_x, saved_y = d.pos_y;
    d.pos_x = x;
    d.pos_y = y;
    if (!d.literal_text && (code & OVERLINE_BIT) != 0) {
        code = static_cast<Byte>(code & ~OVERLINE_BIT);
        draw_overline(x, y, size);
    }
    draw_strokes(glyph_strokes(code), size);
    x = d.pos_x;
    y = d.pos_y;
    d.pos_x = saved_x;
    d.pos_y = saved_y;
}

void draw_string_by(FarCountedString text, Word dx, Word dy, Word size) {
    DrawState& d = driver.draw;
    d.pos_x = wrap(d.pos_x + dx);
    d.pos_y = wrap(d.pos_y + dy);
    const Byte count = platform::read_byte(text.ptr);
    if (size != 0 && count != 0) {
        if (goes_to_fixed_font(text, count, size)) {
            draw_fixed_run(text.ptr.plus(1), count, d.pos_x, d.pos_y);
        } else {
            draw_stroke_run(text, count, size);
        }
    }
    clear_text_flags();
}

void draw_string_at(FarCountedString text, Word x, Word y, Word size) {
    if (platform::read_byte(text.ptr) == 0) {
        const Byte escape = platform::read_byte(text.ptr.plus(1));
        if (escape == ESC_SYMBOL) {
            driver.draw.symbol_next = true;
        } else if (escape == ESC_LITERAL) {
            driver.draw.literal_text = true;
        } else {
            clear_text_flags();
        }
        return;
    }
    driver.draw.pos_x = x;
    driver.draw.pos_y = y;
    draw_string_by(text, 0, 0, size);
}

// An empty string draws nothing and clears both flags: handed on as a zero-length CountedString
// it would act as an escape whose byte is a stale character of text_buffer.
void draw_cstring_at(UWord limit, FarCString text, Word x, Word y, Word size) {
    driver.draw.pos_x = x;
    driver.draw.pos_y = y;
    const UWord most = limit < CSTRING_MAX ? static_cast<UWord>(limit + 1) : CSTRING_MAX;
    const FarPtr buffer = text_buffer();
    UWord n = 0;
    while (n < most) {
        const Byte c = platform::read_byte(text.ptr.plus(n));
        if (c == 0) break;
        ++n;
        platform::write_byte(buffer.plus(n), c);
    }
    platform::write_byte(buffer, static_cast<Byte>(n));
    if (n == 0) {
        clear_text_flags();
        return;
    }
    draw_string_at(FarCountedString{buffer}, x, y, size);
}

void draw_cstring_by(UWord limit, FarCString text, Word dx, Word dy, Word size) {
    const DrawState& d = driver.draw;
    draw_cstring_at(limit, text, wrap(d.pos_x + dx), wrap(d.pos_y + dy), size);
}

}  // namespace vesadisp
