#include "display/vector/long_curve.h"

#include "display/core/driver_state.h"
#include "display/core/pixel.h"
#include "display/core/screen_clip.h"
#include "display/core/world_window.h"
#include "display/vector/circle_walk.h"
#include "display/vector/long_map.h"
#include "display/vector/long_trace.h"
#include "display/vector/trace.h"

namespace vesadisp {
namespace {

// A long point off the 32-bit range lies outside the 32-bit window too.
void plot_wide_point(std::int64_t x, std::int64_t y) {
    const DrawState& d = driver.draw;
    if (!long_window_usable()) return;
    if (x < d.long_x_low || x > d.long_x_high || y < d.long_y_low || y > d.long_y_high) return;
    const std::int64_t px = long_to_pixels(x, d.long_x_low) + d.screen_off_x;
    const std::int64_t py = long_to_pixels(y, d.long_y_low) + d.screen_off_y;
    if (!on_screen(clamp_to_long(px), clamp_to_long(py))) return;
    plot_pixel(static_cast<std::uint16_t>(px), static_cast<std::uint16_t>(py));
}

// A thin solid span or row: a long trace of width 0, style 0.
void thin_line(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    draw_long_trace(clamp_to_long(x1), clamp_to_long(y1), clamp_to_long(x2), clamp_to_long(y2), 0, 0);
}

// One point (a', b') of the circle walk about (x, y), written at row y - b': the two points of the
// outline, or the row between them when filled.
void emit_circle_point(std::int64_t x, std::int64_t y, std::int64_t a, std::int64_t b, bool fill) {
    const std::int64_t row = y - b;
    if (fill) {
        const DrawState& d = driver.draw;
        if (row < d.long_y_low || row > d.long_y_high) return;  // the trace would be rejected
        thin_line(x - a, row, x + a, row);
        return;
    }
    plot_wide_point(x - a, row);
    if (a != 0) plot_wide_point(x + a, row);
}

// A radius or width in pixels: unsigned 32-bit division by the long scale, at least 1.
std::uint32_t arc_pixels(Long v) {
    const std::uint32_t p = static_cast<std::uint32_t>(v) / driver.draw.long_scale;
    return p == 0 ? 1 : p;
}

// Quarter arcs move away from the centre's row only, so once a point (or both ends of a row) lies
// beyond the window on that side, everything after it does too: the walk stops there. Rows wholly
// before the window are left out; draw_long_trace would reject them anyway.
bool beyond_window(std::int64_t y, std::int64_t sy) {
    const DrawState& d = driver.draw;
    return sy > 0 ? y > d.long_y_high : y < d.long_y_low;
}

bool before_window(std::int64_t y, std::int64_t sy) {
    const DrawState& d = driver.draw;
    return sy > 0 ? y < d.long_y_low : y > d.long_y_high;
}

// The four-connected walk from (r, 0) to (0, r): up while the error allows, otherwise left.
void walk_thin_quarter(std::int64_t x_c, std::int64_t y_c, std::int32_t r, std::int64_t sx, std::int64_t sy) {
    std::int32_t x = r, y = 0, e = 2 * r - 2, a_y = 0, a_x = 4 * r;
    while (x >= 0) {
        const std::int64_t point_y = y_c + y * sy;
        if (beyond_window(point_y, sy)) return;
        plot_wide_point(x_c + x * sx, point_y);
        if (e > 0) {
            a_y += 4;
            y += 1;
            e -= a_y;
        } else {
            a_x -= 4;
            x -= 1;
            e += a_x;
        }
    }
}

// The band between radii r - h and r + h, one row per step of the outer walk, each row a line from
// the inner circle to the outer one. Once the inner circle is passed (or when it has no radius)
// the rows start on the axis; a negative inner radius fans the rows out from the centre.
void walk_band_quarter(std::int64_t x_c, std::int64_t y_c, std::int32_t r, std::int32_t h, std::int64_t sx,
                       std::int64_t sy) {
    const std::int32_t r_i = r - h, r_o = r + h;
    std::int32_t x_i = r_i, y_i = 0, e_i = 2 * r_i - 2, a_yi = 0, a_xi = 4 * r_i;
    std::int32_t x_o = r_o, e_o = 2 * r_o - 2, a_yo = 0, a_xo = 4 * r_o;
    std::int64_t row_y = y_c;
    thin_line(x_c + r_i * sx, y_c, x_c + r_o * sx, y_c);
    for (std::int32_t k = 0; k != r_o;) {
        while (e_o <= 0 && x_o > 0) {
            a_xo -= 4;
            x_o -= 1;
            e_o += a_xo;
        }
        a_yo += 4;
        e_o -= a_yo;
        k += 1;
        row_y += sy;
        if (static_cast<std::uint32_t>(y_i) >= static_cast<std::uint32_t>(r_i)) {
            y_i += 1;
        } else {
            if (e_i > 0) {
                a_yi += 4;
                y_i += 1;
                e_i -= a_yi;
            }
            while (e_i <= 0) {
                x_i -= 1;
                if (x_i <= 0) {
                    x_i = 0;
                    break;
                }
                a_xi -= 4;
                e_i += a_xi;
            }
        }
        const std::int64_t inner_y = y_c + y_i * sy;
        if (beyond_window(inner_y, sy) && beyond_window(row_y, sy)) return;
        if (before_window(inner_y, sy) && before_window(row_y, sy)) continue;
        thin_line(x_c + x_i * sx, inner_y, x_c + x_o * sx, row_y);
    }
}

struct ArcEnd {
    Long x, y;
    std::uint8_t axis;
};

bool on_vertical_axis(std::uint8_t axis) { return axis == AXIS_LOW_Y || axis == AXIS_HIGH_Y; }

// Outline styles: the inner and outer edge as thin arcs, closed at both ends by a line across the
// band (square) or by a half circle of radius h that bulges away from the band (round).
void draw_arc_outline(Long x_c, Long y_c, ArcEnd e1, ArcEnd e2, std::int64_t radius, std::int64_t h, Byte end_style) {
    if (on_vertical_axis(e1.axis) == on_vertical_axis(e2.axis)) return;
    const ArcEnd v = on_vertical_axis(e1.axis) ? e1 : e2;  // (x_c, y_v)
    const ArcEnd p = on_vertical_axis(e1.axis) ? e2 : e1;  // (x_h, y_h), expected on the horizontal axis
    const std::int64_t sigma_x = p.axis == AXIS_HIGH_X ? 1 : -1, sigma_y = v.axis == AXIS_HIGH_Y ? 1 : -1;
    const Long x_in = clamp_to_long(p.x - sigma_x * h), x_out = clamp_to_long(p.x + sigma_x * h);
    const Long y_in = clamp_to_long(v.y - sigma_y * h), y_out = clamp_to_long(v.y + sigma_y * h);
    const Long x_cap = clamp_to_long(x_c - sigma_x * h), y_cap = clamp_to_long(p.y - sigma_y * h);
    const Long half = static_cast<Long>(h);
    long_quarter_arc(x_c, y_c, x_c, y_in, x_in, p.y, static_cast<Long>(radius - h), 1);
    long_quarter_arc(x_c, y_c, x_c, y_out, x_out, p.y, static_cast<Long>(radius + h), 1);
    if (end_style == TRACE_SQUARE_OUTLINE) {
        thin_line(x_out, y_c, x_in, y_c);
        thin_line(x_c, y_in, x_c, y_out);
        return;
    }
    long_quarter_arc(x_c, v.y, x_c, y_in, x_cap, v.y, half, 1);
    long_quarter_arc(x_c, v.y, x_cap, v.y, x_c, y_out, half, 1);
    long_quarter_arc(p.x, y_c, x_out, y_c, p.x, y_cap, half, 1);
    long_quarter_arc(p.x, y_c, p.x, y_cap, x_in, y_c, half, 1);
}

}  // namespace

void plot_long_point(Long x, Long y) { plot_wide_point(x, y); }

void draw_long_circle(Long x, Long y, Long radius, Byte fill) {
    if (!long_window_usable()) return;
    const std::int64_t r_long = radius;
    if (misses_long_window({x - r_long, y - r_long, x + r_long, y + r_long})) return;
    const std::uint32_t r = static_cast<std::uint32_t>(radius) / driver.draw.long_scale;
    if (r == 0 || r > LONG_CIRCLE_MAX_RADIUS) return;
    const Word pos_x = driver.draw.pos_x, pos_y = driver.draw.pos_y;
    // Offsets in long units, the error terms in 16 bits.
    walk_circle<std::int64_t, std::int16_t>(
        static_cast<std::int32_t>(r), std::int64_t{driver.draw.long_scale}, fill != 0,
        [x, y, fill](std::int64_t a, std::int64_t b) { emit_circle_point(x, y, a, b, fill != 0); });
    driver.draw.pos_x = pos_x;
    driver.draw.pos_y = pos_y;
}

void long_quarter_arc(Long x_c, Long y_c, Long x_1, Long y_1, Long x_2, Long y_2, Long radius, Long width) {
    if (!long_window_usable()) return;
    const std::int64_t w_long = width;
    if (misses_long_window(box_around<std::int64_t>(x_1, y_1, x_2, y_2, w_long))) return;
    const std::uint32_t w = arc_pixels(width), r = arc_pixels(radius), h = w / 2;
    if (std::uint64_t{r} + h > LONG_ARC_MAX_RADIUS) return;
    const std::int64_t s = driver.draw.long_scale;
    const std::int64_t sx = (x_1 < x_c || x_2 < x_c) ? -s : s, sy = (y_1 < y_c || y_2 < y_c) ? -s : s;
    if (w == 1) return walk_thin_quarter(x_c, y_c, static_cast<std::int32_t>(r), sx, sy);
    walk_band_quarter(x_c, y_c, static_cast<std::int32_t>(r), static_cast<std::int32_t>(h), sx, sy);
}

std::uint8_t snap_to_axis(Long x_c, Long y_c, Long& x, Long& y, Long radius) {
    if (x == x_c) {
        if (y > y_c) {
            y = clamp_to_long(std::int64_t{y_c} + radius);
            return AXIS_HIGH_Y;
        }
        y = clamp_to_long(std::int64_t{y_c} - radius);
        return AXIS_LOW_Y;
    }
    if (x > x_c) {
        x = clamp_to_long(std::int64_t{x_c} + radius);
        return AXIS_HIGH_X;
    }
    x = clamp_to_long(std::int64_t{x_c} - radius);
    return AXIS_LOW_X;
}

void draw_long_arc(Long x_c, Long y_c, Long x_1, Long y_1, Long x_2, Long y_2, Long radius, Long width,
                   Byte end_style) {
    const bool outline = end_style == TRACE_SQUARE_OUTLINE || end_style == TRACE_ROUND_OUTLINE;
    const std::uint32_t w = static_cast<std::uint32_t>(width);
    if (!outline || w < 3) {
        long_quarter_arc(x_c, y_c, x_1, y_1, x_2, y_2, radius, width);
        if (end_style != TRACE_ROUND_FILLED) return;
        draw_long_circle(x_1, y_1, static_cast<Long>(w / 2), 1);
        draw_long_circle(x_2, y_2, static_cast<Long>(w / 2), 1);
        return;
    }
    // The inner edge has radius R - W / 2: a band wider than twice its radius has no outline.
    const std::int64_t h = w / 2;
    if (radius < h || radius + h > INT32_MAX) return;
    ArcEnd e1{x_1, y_1, 0}, e2{x_2, y_2, 0};
    e1.axis = snap_to_axis(x_c, y_c, e1.x, e1.y, radius);
    e2.axis = snap_to_axis(x_c, y_c, e2.x, e2.y, radius);
    draw_arc_outline(x_c, y_c, e1, e2, radius, h, end_style);
}

}  // namespace vesadisp
