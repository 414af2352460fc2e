#include "display/vector/arc.h"

#include "display/core/driver_state.h"
#include "display/core/world_window.h"
#include "display/vector/curve_parts.h"

namespace vesadisp {
namespace {

// The centre and the world step of one pixel along each axis, signed towards the arc's quadrant.
struct Quadrant {
    Coord x_c, y_c;
    Coord step_x, step_y;

    Coord x_at(Coord pixels) const { return x_c + pixels * step_x; }
    Coord y_at(Coord pixels) const { return y_c + pixels * step_y; }
};

// An end point as pixel offsets from the centre.
struct EndOffsets {
    Coord u, v;

    bool is(Coord x, Coord y) const { return x == u && y == v; }
};

Coord offset_pixels(Coord from, Coord to) {
    const Coord difference = to - from;
    return pixel_distance(static_cast<std::uint16_t>(difference < 0 ? -difference : difference));
}

// A pixel radius or width: through the ScaleTable, and at least 1.
Coord at_least_one_pixel(Word world) {
    const std::uint16_t pixels = pixel_distance(static_cast<std::uint16_t>(world));
    return pixels == 0 ? 1 : pixels;
}

// The four-connected walk from (r, 0) to (0, r): each step moves one pixel in x or in y. The error
// e tracks x^2 + y^2 - r^2 in steps of the accumulators a_x = 4x and a_y = 4y. Drawing starts after
// the first end point met and stops at the second; both end points are written once more at the
// end, so one that is not on the walk still shows.
void draw_thin_arc(const Quadrant& q, Coord r, EndOffsets p_1, EndOffsets p_2) {
    Coord x = r, y = 0, e = 2 * r - 2, a_y = 0, a_x = 4 * r;
    Coord world_x = q.x_at(r), world_y = q.y_c;
    bool drawing = false;
    while (x >= 0) {
        if (drawing) plot_curve_point(world_x, world_y);
        if (p_1.is(x, y) || p_2.is(x, y)) drawing = !drawing;
        if (e > 0) {
            a_y += 4;
            ++y;
            e -= a_y;
            world_y += q.step_y;
        } else {
            a_x -= 4;
            --x;
            e += a_x;
            world_x -= q.step_x;
        }
    }
    plot_curve_point(q.x_at(p_1.u), q.y_at(p_1.v));
    plot_curve_point(q.x_at(p_2.u), q.y_at(p_2.v));
}

// One boundary circle of the band, walked a row at a time.
struct BoundaryWalk {
    Coord x, y, e, a_x, a_y;

    explicit BoundaryWalk(Coord r) : x(r), y(0), e(2 * r - 2), a_x(4 * r), a_y(0) {}

    // The outer circle's x on the next row: the last x still inside it. For a radius of 2 or more
    // (the band's outer radius always is) x never passes 0 before the last row; the test on x
    // keeps a radius of 1 from stepping x down for ever.
    void outer_next_row() {
        while (e <= 0 && x > 0) {
            a_x -= 4;
            --x;
            e += a_x;
        }
        a_y += 4;
        e -= a_y;
    }

    // The inner circle's point for the next row. Once the row has passed the circle (y >= r,
    // compared unsigned so that a radius of 0 or less never counts as passed) the point runs up
    // the axis; a walk that reaches the axis before that stays at its point and the rows fan out
    // from it.
    void inner_next_row(Coord r) {
        if (static_cast<std::uint32_t>(y) >= static_cast<std::uint32_t>(r)) {
            ++y;
            return;
        }
        if (e > 0) {
            a_y += 4;
            ++y;
            e -= a_y;
        }
        while (e <= 0) {
            --x;
            if (x <= 0) {
                x = 0;
                return;
            }
            a_x -= 4;
            e += a_x;
        }
    }
};

// The band between the circles of radius r - w / 2 and r + w / 2, one line per row from the inner
// circle (or the axis, or the centre) to the outer one: rows 0 to r + w / 2, each drawn once.
void draw_band(const Quadrant& q, Coord r, Coord w) {
    const Coord half = w / 2, r_inner = r - half, r_outer = r + half;
    BoundaryWalk inner(r_inner), outer(r_outer);
    draw_curve_line(q.x_at(r_inner), q.y_c, q.x_at(r_outer), q.y_c);
    for (Coord row = 1; row <= r_outer; ++row) {
        outer.outer_next_row();
        inner.inner_next_row(r_inner);
        draw_curve_line(q.x_at(inner.x), q.y_at(inner.y), q.x_at(outer.x), q.y_at(row));
    }
}

}  // namespace

void draw_arc(Word x_c, Word y_c, Word x_1, Word y_1, Word x_2, Word y_2, Word r, Word w) {
    DrawState& d = driver.draw;
    d.pos_x = x_c;
    d.pos_y = y_c;
    if (d.scale == 0 || misses_window(box_around<Coord>(x_1, y_1, x_2, y_2, w))) return;

    const Coord s = d.scale;
    const Quadrant q{x_c, y_c, (x_c <= x_1 && x_c <= x_2) ? s : -s, (y_1 >= y_c && y_2 >= y_c) ? s : -s};
    const EndOffsets p_1{offset_pixels(x_c, x_1), offset_pixels(y_c, y_1)};
    const EndOffsets p_2{offset_pixels(x_c, x_2), offset_pixels(y_c, y_2)};
    const Coord radius = at_least_one_pixel(r), width = at_least_one_pixel(w);
    Coord outer_extent = 0;
    if (!world_extent(static_cast<std::uint32_t>(radius + width / 2), d.scale, outer_extent)) return;

    if (width == 1) {
        draw_thin_arc(q, radius, p_1, p_2);
    } else {
        draw_band(q, radius, width);
    }
    d.pos_x = x_c;
    d.pos_y = y_c;
}

}  // namespace vesadisp
