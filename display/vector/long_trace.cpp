#include "display/vector/long_trace.h"

#include <limits>
#include <utility>

#include "display/core/driver_state.h"
#include "display/vector/long_dot_grid.h"
#include "display/vector/long_map.h"
#include "display/vector/trace.h"

namespace vesadisp {
namespace {

// Outcode bits of a point against the grown window; the bits are moved onto in this order.
constexpr std::uint8_t ABOVE_HIGH_Y = 8;
constexpr std::uint8_t BELOW_LOW_Y = 4;  // only when ABOVE_HIGH_Y is clear
constexpr std::uint8_t ABOVE_HIGH_X = 2;
constexpr std::uint8_t BELOW_LOW_X = 1;  // only when ABOVE_HIGH_X is clear

// Each end is moved at most once per axis; the cap only guards against the impossible.
constexpr int MAX_CLIPS = 8;

constexpr std::int64_t LONG_MIN = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t LONG_MAX = std::numeric_limits<std::int32_t>::max();
constexpr std::uint16_t WIDEST_TRACE = 0xFFFF;

std::uint8_t long_outcode(std::int64_t x, std::int64_t y, const LongBox& box) {
    std::uint8_t code = 0;
    if (y > box.y_high) {
        code |= ABOVE_HIGH_Y;
    } else if (y < box.y_low) {
        code |= BELOW_LOW_Y;
    }
    if (x > box.x_high) {
        code |= ABOVE_HIGH_X;
    } else if (x < box.x_low) {
        code |= BELOW_LOW_X;
    }
    return code;
}

// d_across * to_edge / d_along, truncated towards zero. |to_edge| <= |d_along| and every value is a
// difference of two 32-bit numbers, so the product of the magnitudes fits 64 unsigned bits.
std::int64_t crossing_offset(std::int64_t d_across, std::int64_t to_edge, std::int64_t d_along) {
    const bool negative = ((d_across < 0) != (to_edge < 0)) != (d_along < 0);
    const auto mag = [](std::int64_t v) { return static_cast<std::uint64_t>(v < 0 ? -v : v); };
    const std::uint64_t quotient = mag(d_across) * mag(to_edge) / mag(d_along);
    return negative ? -static_cast<std::int64_t>(quotient) : static_cast<std::int64_t>(quotient);
}

// Moves the first end, which lies outside, onto the first boundary its code names.
void move_onto_boundary(std::uint8_t code, LongSegment& s, const LongBox& box) {
    if (code & (ABOVE_HIGH_Y | BELOW_LOW_Y)) {
        const std::int64_t edge = (code & ABOVE_HIGH_Y) ? box.y_high : box.y_low;
        s.x1 += crossing_offset(s.x2 - s.x1, edge - s.y1, s.y2 - s.y1);
        s.y1 = edge;
    } else {
        const std::int64_t edge = (code & ABOVE_HIGH_X) ? box.x_high : box.x_low;
        s.y1 += crossing_offset(s.y2 - s.y1, edge - s.x1, s.x2 - s.x1);
        s.x1 = edge;
    }
}

// The 32-bit window grown by e on every side, kept within the 32-bit range: no point lies beyond
// that anyway.
LongBox grown_window(std::int64_t e) {
    const DrawState& d = driver.draw;
    const auto clamp = [](std::int64_t v) { return v < LONG_MIN ? LONG_MIN : (v > LONG_MAX ? LONG_MAX : v); };
    return LongBox{clamp(d.long_x_low - e), clamp(d.long_y_low - e), clamp(d.long_x_high + e),
                   clamp(d.long_y_high + e)};
}

// Long world to 16-bit world: pixels of the 32-bit window, rounded to the nearest.
Word to_trace_world(std::int64_t v, std::int32_t low) { return clamp_to_word(long_to_pixels(v, low)); }

UWord to_trace_width(std::int64_t e) {
    const std::int64_t w = e / static_cast<std::int64_t>(driver.draw.long_scale);
    return static_cast<UWord>(w > WIDEST_TRACE ? WIDEST_TRACE : w);
}

}  // namespace

bool clip_long_segment(LongSegment& s, const LongBox& box) {
    std::uint8_t c2 = long_outcode(s.x2, s.y2, box);
    for (int clips = 0; clips <= MAX_CLIPS; ++clips) {
        std::uint8_t c1 = long_outcode(s.x1, s.y1, box);
        if ((c1 | c2) == 0) return true;
        if (c1 & c2) return false;
        if (c1 == 0) {  // the first end is always the one outside
            std::swap(s.x1, s.x2);
            std::swap(s.y1, s.y2);
            c1 = c2;
            c2 = 0;
        }
        move_onto_boundary(c1, s, box);
    }
    return false;
}

void draw_long_trace(Long x1, Long y1, Long x2, Long y2, Long width, Word style) {
    if ((static_cast<UWord>(style) & 0xFF) == TRACE_GRID) return draw_long_dot_grid(width, y2);
    if (!long_window_usable()) return;
    const std::int64_t e = width < 0 ? 0 : width;  // a negative width draws the thin trace
    LongSegment s{x1, y1, x2, y2};
    if (!clip_long_segment(s, grown_window(e))) return;
    const DrawState& d = driver.draw;
    draw_trace(to_trace_world(s.x1, d.long_x_low), to_trace_world(s.y1, d.long_y_low),
               to_trace_world(s.x2, d.long_x_low), to_trace_world(s.y2, d.long_y_low), to_trace_width(e),
               static_cast<UWord>(style));
}

}  // namespace vesadisp
