#include "display/vector/trace.h"

#include <utility>

#include "display/core/block.h"
#include "display/core/driver_state.h"
#include "display/core/word_math.h"
#include "display/core/world_window.h"
#include "display/vector/arc.h"
#include "display/vector/line.h"
#include "display/vector/long_map.h"
#include "display/vector/oval.h"

namespace vesadisp {
namespace {

// 7071 / 10000 stands for the cosine of 45 degrees: the half-width offsets of a diagonal.
constexpr std::uint32_t COS_45_NUMERATOR = 7071;
constexpr std::uint32_t COS_45_DENOMINATOR = 10000;

// Corner candidates of fit_half_offsets, in the order they are tried.
constexpr TraceVector FIT_STEPS[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

TracePoint plus(TracePoint p, std::int32_t dx, std::int32_t dy) { return TracePoint{p.x + dx, p.y + dy}; }

// Everything a band is drawn with takes 16-bit world coordinates; corners and radii past that range
// are cut to it (they lie far outside any window then).
void styled_line(TracePoint from, TracePoint to) {
    draw_styled_line(clamp_to_word(from.x), clamp_to_word(from.y), clamp_to_word(to.x), clamp_to_word(to.y));
}

void solid_line(TracePoint from, TracePoint to) {
    draw_line(clamp_to_word(from.x), clamp_to_word(from.y), clamp_to_word(to.x), clamp_to_word(to.y));
}

void oval(std::int32_t x, std::int32_t y, std::int32_t rx, std::int32_t ry, Byte fill) {
    draw_oval(clamp_to_word(x), clamp_to_word(y), clamp_to_word(rx), clamp_to_word(ry), fill);
}

// The thin quarter circle of radius r about `centre` between two of its points.
void quarter(TracePoint centre, TracePoint from, TracePoint to, std::int32_t r) {
    draw_arc(clamp_to_word(centre.x), clamp_to_word(centre.y), clamp_to_word(from.x), clamp_to_word(from.y),
             clamp_to_word(to.x), clamp_to_word(to.y), clamp_to_word(r), 1);
}

// The four sides from `corners[0]` round to it again, always solid.
void solid_outline(const TracePoint (&corners)[4]) {
    for (int i = 0; i < 4; ++i) solid_line(corners[i], corners[(i + 1) % 4]);
}

// Filled discs at both ends, second end first, for round filled traces wide enough to show them.
void end_discs(TracePoint first, TracePoint second, std::int32_t r, std::uint8_t end_style) {
    if (end_style != TRACE_ROUND_FILLED || r < 2) return;
    oval(second.x, second.y, r, r, 1);
    oval(first.x, first.y, r, r, 1);
}

void draw_horizontal(TracePoint a, TracePoint b, std::int32_t r, std::uint8_t end_style) {
    if (b.x < a.x) std::swap(a, b);
    switch (end_style) {
    case TRACE_SQUARE_OUTLINE: solid_outline({plus(a, 0, -r), plus(b, 0, -r), plus(b, 0, r), plus(a, 0, r)}); return;
    case TRACE_ROUND_OUTLINE: oval((a.x + b.x) >> 1, a.y, ((b.x - a.x) >> 1) + r, r, 0); return;
    default:
        fill_block(clamp_to_word(a.x), clamp_to_word(a.y - r), clamp_to_word(b.x), clamp_to_word(b.y + r));
        end_discs(a, b, r, end_style);
        return;
    }
}

void draw_vertical(TracePoint a, TracePoint b, std::int32_t r, std::uint8_t end_style) {
    if (b.y < a.y) std::swap(a, b);
    switch (end_style) {
    case TRACE_SQUARE_OUTLINE: solid_outline({plus(a, -r, 0), plus(b, -r, 0), plus(b, r, 0), plus(a, r, 0)}); return;
    case TRACE_ROUND_OUTLINE: oval(a.x, (a.y + b.y) >> 1, r, ((b.y - a.y) >> 1) + r, 0); return;
    default:
        fill_block(clamp_to_word(a.x - r), clamp_to_word(a.y), clamp_to_word(b.x + r), clamp_to_word(b.y));
        end_discs(a, b, r, end_style);
        return;
    }
}

// About half the width across the trace: from the cosine of 45 degrees on a diagonal, otherwise
// the vector along the trace turned by a right angle and halved.
TraceVector half_offsets(TracePoint a, TracePoint b, std::uint16_t band) {
    if (magnitude(b.x - a.x) == magnitude(b.y - a.y)) {
        const std::int32_t h = static_cast<std::int32_t>(band * COS_45_NUMERATOR / COS_45_DENOMINATOR / 2);
        return TraceVector{h, h};
    }
    const TraceVector along = trace_along_vector(static_cast<Word>(a.x), static_cast<Word>(a.y), static_cast<Word>(b.x),
                                                 static_cast<Word>(b.y), band);
    return TraceVector{magnitude(along.y) / 2, magnitude(along.x) / 2};
}

// Each end gets the half circle that faces away from the other end: one whole quarter between its
// axis points, and two partial quarters from the corners to those axis points.
void round_outline(const TraceCorners& c, TracePoint a, TracePoint b, std::int32_t r) {
    if (b.y > a.y) std::swap(a, b);  // a is the lower end on the screen
    const auto below = [r](TracePoint p) { return plus(p, 0, r); };
    const auto above = [r](TracePoint p) { return plus(p, 0, -r); };
    const auto left = [r](TracePoint p) { return plus(p, -r, 0); };
    const auto right = [r](TracePoint p) { return plus(p, r, 0); };
    quarter(a, c.p1, below(a), r);
    quarter(b, c.p4, above(b), r);
    if (b.x >= a.x) {  // rising to the right
        quarter(a, below(a), left(a), r);
        quarter(a, c.p2, left(a), r);
        quarter(b, c.p3, right(b), r);
        quarter(b, right(b), above(b), r);
        styled_line(c.p1, c.p3);
        styled_line(c.p2, c.p4);
    } else {
        quarter(a, below(a), right(a), r);
        quarter(a, c.p3, right(a), r);
        quarter(b, c.p2, left(b), r);
        quarter(b, left(b), above(b), r);
        styled_line(c.p1, c.p2);
        styled_line(c.p3, c.p4);
    }
}

void draw_sloped(TracePoint a, TracePoint b, std::uint16_t band, std::int32_t r, std::uint8_t end_style) {
    if (b.x < a.x) std::swap(a, b);
    TraceVector half = half_offsets(a, b, band);
    if (end_style == TRACE_ROUND_OUTLINE) half = fit_half_offsets(half, static_cast<std::uint16_t>(r));
    const TraceCorners c = trace_corners(a, b, half);
    switch (end_style) {
    case TRACE_SQUARE_OUTLINE:
        styled_line(c.p1, c.p2);
        styled_line(c.p2, c.p4);
        styled_line(c.p4, c.p3);
        styled_line(c.p3, c.p1);
        return;
    case TRACE_ROUND_OUTLINE: round_outline(c, a, b, r); return;
    default:
        fill_trace_band(c);
        end_discs(a, b, r, end_style);
        return;
    }
}

void draw_band(TracePoint a, TracePoint b, std::uint16_t width, std::uint8_t end_style) {
    const std::uint16_t band = static_cast<std::uint16_t>(width | 1u);
    const std::int32_t r = band / 2;
    if (r == 0) return styled_line(a, b);
    if (misses_window(box_around(a.x, a.y, b.x, b.y, r))) return;
    if (a.y == b.y) return draw_horizontal(a, b, r, end_style);  // a zero-length trace too
    if (a.x == b.x) return draw_vertical(a, b, r, end_style);
    draw_sloped(a, b, band, r, end_style);
}

// Squared distance of an offset from the start, saturating instead of wrapping past 32 bits.
bool reaches(std::int32_t dx, std::int32_t dy, std::uint32_t limit) {
    const std::uint32_t sx = static_cast<std::uint32_t>(dx * static_cast<std::int64_t>(dx));
    const std::uint32_t sum = sx + static_cast<std::uint32_t>(dy * static_cast<std::int64_t>(dy));
    return sum < sx || sum >= limit;
}

}  // namespace

void draw_trace(Word x1, Word y1, Word x2, Word y2, UWord width, UWord style) {
    const std::uint8_t style_byte = static_cast<std::uint8_t>(style & 0xFF);
    driver.draw.line_style = (style_byte & TRACE_DASHED) ? LINE_DASHED : LINE_SOLID;
    draw_band(TracePoint{x1, y1}, TracePoint{x2, y2}, width, static_cast<std::uint8_t>(style_byte & TRACE_END_STYLE));
    driver.draw.line_style = LINE_SOLID;
    driver.draw.pos_x = x2;
    driver.draw.pos_y = y2;
}

// The walk never needs more than `band` steps along the major axis: a point that far along is at
// least `band` away, so each coordinate offset stays within 16 bits and its square within 32.
TraceVector trace_along_vector(Word x1, Word y1, Word x2, Word y2, std::uint16_t band) {
    const std::uint32_t limit = static_cast<std::uint32_t>(band) * band;
    const std::int32_t sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
    const std::int32_t adx = magnitude(std::int32_t{x2} - x1), ady = magnitude(std::int32_t{y2} - y1);
    const bool x_major = adx > ady;
    const std::int32_t major = x_major ? adx : ady, minor = x_major ? ady : adx;
    std::int32_t along = 0, across = 0;  // offsets on the major and minor axis, signed
    std::int32_t err = 2 * minor - major;
    TraceVector last{0, 0};
    for (;;) {
        const TraceVector here = x_major ? TraceVector{along, across} : TraceVector{across, along};
        if (reaches(here.x, here.y, limit)) return last;
        last = here;
        if (err >= 0) {
            across += x_major ? sy : sx;
            err -= 2 * major;
        }
        along += x_major ? sx : sy;
        err += 2 * minor;
    }
}

TraceVector fit_half_offsets(TraceVector half, std::uint16_t r) {
    const std::uint32_t target = static_cast<std::uint32_t>(r) * r;
    TraceVector best = half;
    std::uint32_t best_distance = target;
    for (const TraceVector step : FIT_STEPS) {
        const TraceVector candidate{half.x + step.x, half.y + step.y};
        const std::uint32_t length = static_cast<std::uint32_t>(candidate.x * candidate.x + candidate.y * candidate.y);
        if (length == target) return candidate;
        const std::uint32_t distance = length > target ? length - target : target - length;
        if (distance < best_distance) {
            best = candidate;
            best_distance = distance;
        }
    }
    return best;
}

TraceCorners trace_corners(TracePoint a_end, TracePoint b_end, TraceVector half) {
    if (b_end.x < a_end.x) std::swap(a_end, b_end);
    const std::int32_t hx = half.x, hy = half.y;
    if (a_end.y > b_end.y) {  // rises to the right: the first end is the lower one
        return TraceCorners{plus(a_end, hx, hy), plus(a_end, -hx, -hy), plus(b_end, hx, hy), plus(b_end, -hx, -hy)};
    }
    return TraceCorners{plus(b_end, -hx, hy), plus(a_end, -hx, hy), plus(b_end, hx, -hy), plus(a_end, hx, -hy)};
}

}  // namespace vesadisp
