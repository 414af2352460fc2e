#include "display/vector/trace_fill.h"

#include "display/core/driver_state.h"
#include "display/core/word_math.h"
#include "display/vector/line.h"
#include "display/vector/long_map.h"

namespace vesadisp {
namespace {

bool shallow(const EdgeWalker& w) { return w.adx > w.ady; }

// A shallow edge that starts the band reaches the outer end of its first run on the first row.
void reach_outer_end(EdgeWalker& w) {
    if (!shallow(w)) return;
    while (w.err < 0) {
        w.x += w.step;
        w.err += 2 * w.ady;
    }
}

// Which edge each walker is on: the left walker goes P1 -> P2 -> P4, the right one P1 -> P3 -> P4.
// The first edge moves outwards, the second one back in.
struct BandSide {
    EdgeWalker walker;
    bool on_first_edge;
    TracePoint corner, end;
    std::int32_t inward_step;
};

BandSide start_side(TracePoint p1, TracePoint corner, TracePoint p4, std::int32_t outward_step) {
    BandSide side{start_edge(corner, p4, -outward_step), false, corner, p4, -outward_step};
    if (p1.y == corner.y) return side;
    side.walker = start_edge(p1, corner, outward_step);
    side.on_first_edge = true;
    reach_outer_end(side.walker);
    return side;
}

void advance_side(BandSide& side) {
    advance_edge(side.walker, side.on_first_edge);
    if (side.on_first_edge && side.walker.y == side.corner.y) {
        side.walker = start_edge(side.corner, side.end, side.inward_step);
        side.on_first_edge = false;
    }
}

}  // namespace

EdgeWalker start_edge(TracePoint from, TracePoint to, std::int32_t step) {
    EdgeWalker w{from.x, from.y, step, magnitude(to.x - from.x), magnitude(to.y - from.y), 0};
    w.err = shallow(w) ? 2 * w.ady - w.adx : 2 * w.adx - w.ady;
    return w;
}

void advance_edge(EdgeWalker& w, bool outward) {
    if (shallow(w) && w.ady != 0) {
        const std::int32_t row = w.y;
        while (w.y == row) {
            if (w.err >= 0) {
                w.y -= 1;
                w.err -= 2 * w.adx;
            }
            w.x += w.step;
            w.err += 2 * w.ady;
        }
        if (outward) reach_outer_end(w);
        return;
    }
    if (w.err >= 0) {
        w.x += w.step;
        w.err -= 2 * w.ady;
    }
    w.y -= 1;
    w.err += 2 * w.adx;
}

void fill_trace_band(const TraceCorners& c) {
    const DrawState& d = driver.draw;
    BandSide left = start_side(c.p1, c.p2, c.p4, -1);
    BandSide right = start_side(c.p1, c.p3, c.p4, +1);
    for (;;) {
        const std::int32_t row = left.walker.y;
        if (row < d.win_y_low) return;  // every further row lies above the window
        if (row <= d.win_y_high) {
            draw_styled_line(clamp_to_word(left.walker.x), static_cast<std::int16_t>(row),
                             clamp_to_word(right.walker.x), static_cast<std::int16_t>(row));
        }
        if (row <= c.p4.y) return;
        advance_side(left);
        advance_side(right);
    }
}

}  // namespace vesadisp
