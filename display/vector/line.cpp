#include "display/vector/line.h"

#include <algorithm>
#include <utility>

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "display/core/frame_cache.h"
#include "display/core/pixel.h"
#include "display/core/row_walk.h"
#include "display/core/screen_clip.h"
#include "display/core/word_math.h"
#include "display/vector/raster_band.h"

namespace vesadisp {
namespace {

// Cohen-Sutherland needs at most a handful of clips for lines within the contract; the cap keeps
// wrapped-around inputs from going round for ever.
constexpr int MAX_CLIPS = 16;

// The position of the other coordinate where the line crosses a boundary: the low 16 bits of a
// truncated 32-bit quotient added to it.
Word crossing(Word along, Word to_boundary, Word d_across, Word d_along) {
    const std::int32_t product = static_cast<std::int32_t>(to_boundary) * d_across;
    return wrap(along + static_cast<Word>(static_cast<std::uint16_t>(product / d_along)));
}

// An axis-parallel line: `across` is its fixed coordinate, a and b its ends along the other axis,
// put in order and cut to [along_low, along_high].
bool clip_axis_line(Word across, Word across_low, Word across_high, Word& a, Word& b, Word along_low, Word along_high) {
    if (across < across_low || across > across_high) return false;
    if (a > b) {
        const Word t = a;
        a = b;
        b = t;
    }
    if (a > along_high || b < along_low) return false;
    if (a < along_low) a = along_low;
    if (b > along_high) b = along_high;
    return true;
}

// Moves end 1, which lies outside, onto the first window edge its code names.
void move_onto_edge(std::uint8_t code, Word& x_1, Word& y_1, Word x_2, Word y_2) {
    const DrawState& d = driver.draw;
    const Word dx = wrap(x_2 - x_1), dy = wrap(y_2 - y_1);
    if (code & (OUT_LOW_X | OUT_HIGH_X)) {
        const Word edge = (code & OUT_LOW_X) ? d.win_x_low : d.win_x_high;
        y_1 = crossing(y_1, wrap(edge - x_1), dy, dx);
        x_1 = edge;
    } else {
        const Word edge = (code & OUT_LOW_Y) ? d.win_y_low : d.win_y_high;
        x_1 = crossing(x_1, wrap(edge - y_1), dx, dy);
        y_1 = edge;
    }
}

bool clip_sloped(Word& x_1, Word& y_1, Word& x_2, Word& y_2) {
    for (int clips = 0; clips < MAX_CLIPS; ++clips) {
        std::uint8_t c_1 = outcode(x_1, y_1), c_2 = outcode(x_2, y_2);
        if ((c_1 | c_2) == 0) return true;
        if (c_1 & c_2) return false;
        if (c_1 == 0) {  // end 1 is always the one outside
            Word t = x_1;
            x_1 = x_2;
            x_2 = t;
            t = y_1;
            y_1 = y_2;
            y_2 = t;
            c_1 = c_2;
        }
        move_onto_edge(c_1, x_1, y_1, x_2, y_2);
    }
    return false;
}

// The walk of a sloped line: from the end with the larger major coordinate, the major coordinate
// stepping down by one per pixel, the minor one by `minor_step` whenever the error term allows.
struct LineSteps {
    bool x_major;
    std::int32_t major_extent, minor_extent;
    Word x, y;  // the start end
    Word minor_step;
};

LineSteps line_steps(Word x_1, Word y_1, Word x_2, Word y_2) {
    const std::int32_t ax = magnitude(std::int32_t{x_2} - x_1), ay = magnitude(std::int32_t{y_2} - y_1);
    LineSteps s{};
    s.x_major = 2 * ax > 2 * ay;
    const bool first_starts = s.x_major ? x_1 > x_2 : y_1 > y_2;
    s.x = first_starts ? x_1 : x_2;
    s.y = first_starts ? y_1 : y_2;
    const Word minor_end = s.x_major ? (first_starts ? y_2 : y_1) : (first_starts ? x_2 : x_1);
    const Word minor_start = s.x_major ? s.y : s.x;
    s.minor_step = minor_end >= minor_start ? 1 : -1;
    s.major_extent = s.x_major ? ax : ay;
    s.minor_extent = s.x_major ? ay : ax;
    return s;
}

// The pixels of a walk that lie on rows first_row to last_row: counts `from` to `to`. After c
// steps the walk has made n(c) = floor((2 m c + M) / (2 M)) minor steps (M, m: the major and minor
// extents), since its error term -M + 2 m c - 2 M n(c) stays in [-2M, 0).
struct CountRange {
    std::int32_t from, to;
};

std::int32_t minor_steps(const LineSteps& s, std::int32_t count) {
    const std::int32_t major = s.major_extent;
    return major == 0 ? 0 : (2 * s.minor_extent * count + major) / (2 * major);
}

// The first count with at least n minor steps (past the end when there is none).
std::int32_t first_count_with(const LineSteps& s, std::int32_t n) {
    if (n <= 0) return 0;
    if (s.minor_extent == 0) return s.major_extent + 1;
    const std::int32_t numerator = 2 * s.major_extent * n - s.major_extent, denominator = 2 * s.minor_extent;
    return (numerator + denominator - 1) / denominator;
}

CountRange counts_on_rows(const LineSteps& s, std::int32_t first_row, std::int32_t last_row) {
    if (!s.x_major) {  // the row steps down by one per pixel
        return {std::max<std::int32_t>(0, s.y - last_row), std::min<std::int32_t>(s.major_extent, s.y - first_row)};
    }
    const bool down = s.minor_step > 0;
    const std::int32_t n_low = down ? first_row - s.y : s.y - last_row;
    const std::int32_t n_high = down ? last_row - s.y : s.y - first_row;
    return {first_count_with(s, n_low), std::min<std::int32_t>(s.major_extent, first_count_with(s, n_high + 1) - 1)};
}

// Moves the walk to its first pixel on the current band's rows and gives the counts of those
// pixels; false when it has none there.
bool enter_band(LineSteps& s, std::int32_t& e, CountRange& counts) {
    std::int32_t first_row = 0, last_row = 0;
    band_rows(first_row, last_row);
    counts = counts_on_rows(s, first_row, last_row);
    if (counts.from > counts.to) return false;
    const std::int32_t n = minor_steps(s, counts.from);
    const Word major_step = static_cast<Word>(-counts.from), minor_step = static_cast<Word>(n * s.minor_step);
    s.x = wrap(s.x + (s.x_major ? major_step : minor_step));
    s.y = wrap(s.y + (s.x_major ? minor_step : major_step));
    e = -s.major_extent + 2 * s.minor_extent * counts.from - 2 * s.major_extent * n;
    return true;
}

// A line's walk from its first pixel in the current band (all of it when no band is set): the
// walk's position and error term at count counts.from.
struct LineWalk {
    LineSteps s;
    std::int32_t e;
    CountRange counts;
};

// False when the line has no pixel in the current band.
bool start_walk(Word x_1, Word y_1, Word x_2, Word y_2, LineWalk& w) {
    w.s = line_steps(x_1, y_1, x_2, y_2);
    w.e = -w.s.major_extent;
    w.counts = {0, w.s.major_extent};
    return !band_active() || enter_band(w.s, w.e, w.counts);
}

// The Bresenham walk: visit(count) on every pixel of counts.from to counts.to in raster order with
// its running count, and step(minor) between pixels, the major step with (minor true) or without
// the minor one. Pixel k lies at major = start - k, minor = start + minor_step * floor((2k *
// minor_extent + major_extent) / (2 * major_extent)).
template <typename Visit, typename Step>
void walk_line(const LineWalk& w, Visit visit, Step step) {
    const std::int32_t rise = 2 * w.s.minor_extent, run = 2 * w.s.major_extent;
    std::int32_t e = w.e;
    for (std::int32_t count = w.counts.from;; ++count) {
        visit(count);
        if (count == w.counts.to) return;
        e += rise;
        const bool minor = e >= 0;
        if (minor) e -= run;
        step(minor);
    }
}

// A solid line's pixels are all drawn, so a walk steps its screen and copy offsets from pixel to
// pixel (the major and minor steps as one shift) instead of addressing each pixel anew: it enters
// the banks and pages that addressing would, in the same order.
struct LineShifts {
    std::int16_t major_screen, major_frame;
    std::int16_t both_screen, both_frame;
};

LineShifts line_shifts(const LineSteps& s) {
    const std::int16_t row = static_cast<std::int16_t>(driver.video.bytes_per_line);
    const std::int16_t frame_row = static_cast<std::int16_t>(SCREEN_WIDTH);
    const std::int16_t minor = static_cast<std::int16_t>(s.minor_step);
    // x major: left one pixel per step, up or down a row; y major: up a row, left or right.
    LineShifts t{};
    t.major_screen = s.x_major ? -1 : static_cast<std::int16_t>(-row);
    t.major_frame = s.x_major ? -1 : static_cast<std::int16_t>(-frame_row);
    t.both_screen = static_cast<std::int16_t>(t.major_screen + (s.x_major ? minor * row : minor));
    t.both_frame = static_cast<std::int16_t>(t.major_frame + (s.x_major ? minor * frame_row : minor));
    return t;
}

// Steps the byte addresses of the walk's pixels and plots those whose count has no bit of
// `dash` set (0: all of them; 2: two drawn, two skipped) and that the current band holds,
// positioning the bank and the page only for a pixel it plots. The copy's byte address is the
// pixel's raster index, which the band is measured in.
void plot_by_address(const LineWalk& w, std::int32_t dash) {
    const LineShifts t = line_shifts(w.s);
    const std::uint16_t x = static_cast<std::uint16_t>(w.s.x), y = static_cast<std::uint16_t>(w.s.y);
    std::uint32_t screen = static_cast<std::uint32_t>(y) * driver.video.bytes_per_line + x;
    std::uint32_t frame = static_cast<std::uint32_t>(y) * SCREEN_WIDTH + x;
    const bool banded = band_active();
    walk_line(
        w,
        [&](std::int32_t count) {
            if ((count & dash) != 0) return;
            if (banded && (frame < driver.band.first || frame >= driver.band.end)) return;
            plot_at(screen, frame);
        },
        [&](bool minor) {
            screen += static_cast<std::uint32_t>(std::int32_t{minor ? t.both_screen : t.major_screen});
            frame += static_cast<std::uint32_t>(std::int32_t{minor ? t.both_frame : t.major_frame});
        });
}

void walk_solid_line(Word x_1, Word y_1, Word x_2, Word y_2) {
    LineWalk w{};
    if (!start_walk(x_1, y_1, x_2, y_2, w)) return;
    if (band_active()) return plot_by_address(w, 0);
    const LineShifts t = line_shifts(w.s);
    RowWalk walk(static_cast<std::uint16_t>(w.s.x), static_cast<std::uint16_t>(w.s.y));
    walk_line(
        w, [&](std::int32_t) { walk.plot(); },
        [&](bool minor) {
            if (minor) {
                walk.shift(t.both_screen, t.both_frame);
            } else {
                walk.shift(t.major_screen, t.major_frame);
            }
        });
}

// Two pixels drawn, two skipped, counted from the line's first pixel; a dashed line positions the
// bank and the page only for a pixel it draws, so that it enters none for the pixels it skips.
void walk_dashed_line(Word x_1, Word y_1, Word x_2, Word y_2) {
    LineWalk w{};
    if (!start_walk(x_1, y_1, x_2, y_2, w)) return;
    if (!band_active() && w.s.minor_extent == 0 && w.s.x_major) {  // a row, right to left: pairs drawn, pairs skipped
        const std::uint16_t x = static_cast<std::uint16_t>(w.s.x), y = static_cast<std::uint16_t>(w.s.y);
        std::uint32_t screen = static_cast<std::uint32_t>(y) * driver.video.bytes_per_line + x;
        std::uint32_t frame = static_cast<std::uint32_t>(y) * SCREEN_WIDTH + x;
        for (std::int32_t count = 0; count <= w.s.major_extent; count += 4, screen -= 4, frame -= 4) {
            plot_at(screen, frame);
            if (count < w.s.major_extent) plot_at(screen - 1, frame - 1);
        }
        return;
    }
    plot_by_address(w, 2);
}

// Cuts a run on row y to the current band.
bool cut_row_to_band(std::int32_t& first, std::int32_t& last, std::int32_t y) {
    if (!band_active()) return true;
    const std::int32_t row_start = y * std::int32_t{SCREEN_WIDTH};
    first = std::max(first, static_cast<std::int32_t>(driver.band.first) - row_start);
    last = std::min(last, static_cast<std::int32_t>(driver.band.end) - 1 - row_start);
    return first <= last;
}

// Cuts a run in column x to the current band: the rows whose pixel x lies in it.
bool cut_column_to_band(std::int32_t x, std::int32_t& first, std::int32_t& last) {
    if (!band_active()) return true;
    const std::int32_t width = SCREEN_WIDTH;
    const std::int32_t band_first = static_cast<std::int32_t>(driver.band.first);
    const std::int32_t band_last = static_cast<std::int32_t>(driver.band.end) - 1;
    first = std::max(first, band_first - x <= 0 ? 0 : (band_first - x + width - 1) / width);
    last = std::min(last, band_last < x ? -1 : (band_last - x) / width);
    return first <= last;
}

}  // namespace

std::uint8_t outcode(Word x, Word y) {
    const DrawState& d = driver.draw;
    std::uint8_t code = 0;
    if (x < d.win_x_low) {
        code |= OUT_LOW_X;
    } else if (x > d.win_x_high) {
        code |= OUT_HIGH_X;
    }
    if (y < d.win_y_low) {
        code |= OUT_LOW_Y;
    } else if (y > d.win_y_high) {
        code |= OUT_HIGH_Y;
    }
    return code;
}

bool clip_line(Word& x_1, Word& y_1, Word& x_2, Word& y_2) {
    const DrawState& d = driver.draw;
    bool visible;
    if (x_1 == x_2) {
        visible = clip_axis_line(x_1, d.win_x_low, d.win_x_high, y_1, y_2, d.win_y_low, d.win_y_high);
    } else if (y_1 == y_2) {
        visible = clip_axis_line(y_1, d.win_y_low, d.win_y_high, x_1, x_2, d.win_x_low, d.win_x_high);
    } else {
        visible = clip_sloped(x_1, y_1, x_2, y_2);
    }
    if (!visible) return false;
    to_screen(x_1, y_1);
    to_screen(x_2, y_2);
    return true;
}

// Both runs are cut to the screen once, before the walk.
void draw_row_run(Word x, Word y, Word n) {
    std::int32_t first = x, last = std::int32_t{x} + n;
    if (!clip_row_to_screen(first, last, y) || !cut_row_to_band(first, last, y)) return;
    RowWalk walk(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(y));
    walk.plot_run(static_cast<std::uint16_t>(last - first + 1));
}

void draw_column_run(Word x, Word y, Word n) {
    std::int32_t first = y, last = std::int32_t{y} + n;
    if (!clip_column_to_screen(x, first, last) || !cut_column_to_band(x, first, last)) return;
    RowWalk walk(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(first));
    walk.plot_down(static_cast<std::uint16_t>(last - first + 1));
}

// The copy's bytes from one end of a line on the screen to the other, cut to the band: the line
// goes through every chunk between them, which a fetch for it may then bring along.
void begin_line_at(Word x_1, Word y_1, Word x_2, Word y_2) {
    std::uint32_t low = static_cast<std::uint32_t>(y_1) * SCREEN_WIDTH + static_cast<std::uint32_t>(x_1);
    std::uint32_t high = static_cast<std::uint32_t>(y_2) * SCREEN_WIDTH + static_cast<std::uint32_t>(x_2);
    if (low > high) std::swap(low, high);
    if (band_active()) {
        low = std::max(low, driver.band.first);
        high = std::min(high, driver.band.end - 1);
    }
    begin_line(low, high);
}

// Both rasterisers cut the line to the screen once; a line on the screen is left as it is.
void raster_solid(Word x_1, Word y_1, Word x_2, Word y_2) {
    if (!clip_line_to_screen(x_1, y_1, x_2, y_2)) return;
    begin_line_at(x_1, y_1, x_2, y_2);
    if (y_1 == y_2) {
        draw_row_run(x_1, y_1, wrap(x_2 - x_1));
    } else if (x_1 == x_2) {
        draw_column_run(x_1, y_1, wrap(y_2 - y_1));
    } else {
        walk_solid_line(x_1, y_1, x_2, y_2);
    }
    end_line();
}

// Two pixels drawn, two skipped, counted from the start end of every line.
void raster_dashed(Word x_1, Word y_1, Word x_2, Word y_2) {
    if (!clip_line_to_screen(x_1, y_1, x_2, y_2)) return;
    begin_line_at(x_1, y_1, x_2, y_2);
    walk_dashed_line(x_1, y_1, x_2, y_2);
    end_line();
}

void draw_line(Word x_1, Word y_1, Word x_2, Word y_2) {
    driver.draw.pos_x = x_2;
    driver.draw.pos_y = y_2;
    if (clip_line(x_1, y_1, x_2, y_2)) raster_solid(x_1, y_1, x_2, y_2);
}

void draw_dashed_line(Word x_1, Word y_1, Word x_2, Word y_2) {
    driver.draw.pos_x = x_2;
    driver.draw.pos_y = y_2;
    if (clip_line(x_1, y_1, x_2, y_2)) raster_dashed(x_1, y_1, x_2, y_2);
}

void draw_line_by(Word dx, Word dy) {
    const DrawState& d = driver.draw;
    draw_line(d.pos_x, d.pos_y, wrap(d.pos_x + dx), wrap(d.pos_y + dy));
}

void draw_dashed_line_by(Word dx, Word dy) {
    const DrawState& d = driver.draw;
    draw_dashed_line(d.pos_x, d.pos_y, wrap(d.pos_x + dx), wrap(d.pos_y + dy));
}

void draw_styled_line(Word x_1, Word y_1, Word x_2, Word y_2) {
    switch (driver.draw.line_style) {
    case LINE_SOLID: return draw_line(x_1, y_1, x_2, y_2);
    case LINE_DASHED: return draw_dashed_line(x_1, y_1, x_2, y_2);
    default: return;
    }
}

}  // namespace vesadisp
