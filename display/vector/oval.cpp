#include "display/vector/oval.h"

#include <algorithm>

#include "display/core/driver_state.h"
#include "display/core/pixel.h"
#include "display/core/screen_clip.h"
#include "display/core/word_math.h"
#include "display/core/world_window.h"
#include "display/vector/circle_walk.h"
#include "display/vector/curve_parts.h"

namespace vesadisp {
namespace {

// An oval in world units at the current scale. The shape is a circle walk whose two halves are
// pulled apart: left and right by cap_x for a horizontal oblong, up and down by cap_y for a
// vertical one (at most one of them is non-zero; both are 0 for a circle).
//
// How every outline pixel and every filled row is still written once:
// - Horizontal: each emitted point (a', b') goes to both caps, at x - a' - cap_x and
//   x + a' + cap_x, which never meet (cap_x > 0), so even a' = 0 gives two pixels. Filled, each cap
//   row is a half span from the cap's outer edge to its centre column; the edges on rows y -/+ r
//   close the first and last rows between the centre columns.
// - Vertical: each emitted point goes to one cap by the sign of b': b' > 0 to the low-y cap about
//   y - cap_y, b' < 0 to the high-y cap about y + cap_y. The equator point (b' = 0) comes from
//   pass 1 only, once; it goes to both caps, as each needs its widest row y -/+ cap_y. The caps'
//   rows never meet, and the edges at x -/+ r run strictly between them.
// - At a scale s above 1 the walk's offsets are world units (pixel steps times s), so r, the cap
//   offsets and the edges' one-pixel insets are all taken times s as well: every point of the
//   shape lies on the centre's lattice of s-unit steps, and distinct lattice points are distinct
//   pixels.
struct Oval {
    Coord x, y;
    Coord cap_x, cap_y;
    bool filled;
};

void emit_row(const Oval& o, Coord a, Coord row) {
    if (o.filled) {
        if (o.cap_x == 0) return draw_curve_line(o.x - a, row, o.x + a, row);
        draw_curve_line(o.x - a - o.cap_x, row, o.x - o.cap_x, row);
        draw_curve_line(o.x + a + o.cap_x, row, o.x + o.cap_x, row);
        return;
    }
    plot_curve_point(o.x - a - o.cap_x, row);
    if (a != 0 || o.cap_x != 0) plot_curve_point(o.x + a + o.cap_x, row);
}

// (a, b): the offset of a circle point from its cap's centre, b counted upwards.
void emit(const Oval& o, Coord a, Coord b) {
    if (b >= 0) emit_row(o, a, o.y - o.cap_y - b);
    if (b < 0 || (b == 0 && o.cap_y != 0)) emit_row(o, a, o.y + o.cap_y - b);
}

// The straight edges, stopping one pixel short of the caps' centres.
void draw_edges(const Oval& o, Coord radius, Coord step) {
    if (o.cap_x != 0) {
        draw_curve_line(o.x - o.cap_x + step, o.y - radius, o.x + o.cap_x - step, o.y - radius);
        draw_curve_line(o.x - o.cap_x + step, o.y + radius, o.x + o.cap_x - step, o.y + radius);
    } else if (o.cap_y != 0) {
        draw_curve_line(o.x - radius, o.y - o.cap_y + step, o.x - radius, o.y + o.cap_y - step);
        draw_curve_line(o.x + radius, o.y - o.cap_y + step, o.x + radius, o.y + o.cap_y - step);
    }
}

}  // namespace

void draw_oval(Word x, Word y, Word rx, Word ry, Byte fill) {
    DrawState& d = driver.draw;
    d.pos_x = x;
    d.pos_y = y;
    if (d.scale == 0 || misses_window({x - rx, y - ry, x + rx, y + ry})) return;
    const std::uint16_t rx_p = pixel_distance(static_cast<std::uint16_t>(rx));
    const std::uint16_t ry_p = pixel_distance(static_cast<std::uint16_t>(ry));
    if (rx_p == 0 || ry_p == 0) return;
    const std::uint16_t r = std::min(rx_p, ry_p);
    const std::uint16_t half_length = static_cast<std::uint16_t>(rx_p < ry_p ? ry_p - rx_p : rx_p - ry_p);
    Coord radius = 0, cap = 0;
    if (!world_extent(r, d.scale, radius) || !world_extent(half_length, d.scale, cap)) return;

    const Oval o{x, y, rx_p > ry_p ? cap : 0, rx_p < ry_p ? cap : 0, fill != 0};
    draw_edges(o, radius, d.scale);
    walk_circle<Coord, std::int32_t>(r, Coord{d.scale}, o.filled, [&o](Coord a, Coord b) { emit(o, a, b); });
    d.pos_x = x;
    d.pos_y = y;
}

void draw_oval_by(Word dx, Word dy, Word rx, Word ry, Byte fill) {
    const DrawState& d = driver.draw;
    draw_oval(wrap(d.pos_x + dx), wrap(d.pos_y + dy), rx, ry, fill);
}

}  // namespace vesadisp
