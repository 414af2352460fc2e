// The scan-line fill of a wide trace's band: the quadrilateral P1 P2 P4 P3 filled row by row from
// the lowest corner up to the highest, between two edge walkers.
#pragma once
#include <cstdint>

namespace vesadisp {

// A corner in world units. Corners are a trace end plus or minus half the width, so they are kept
// in 32 bits and narrowed only where a line is drawn.
struct TracePoint {
    std::int32_t x, y;
    bool operator==(const TracePoint&) const = default;
};

// P1 the lowest corner on the screen (largest y), P2 the leftmost, P3 the rightmost, P4 the highest.
struct TraceCorners {
    TracePoint p1, p2, p3, p4;
};

// One side of the band, walked one row up per step with a Bresenham error term.
struct EdgeWalker {
    std::int32_t x, y;
    std::int32_t step;  // +1 or -1: the direction x moves along the edge
    std::int32_t adx, ady;
    std::int32_t err;
};

EdgeWalker start_edge(TracePoint from, TracePoint to, std::int32_t step);
// Moves the walker one row up. An outward walker ends the row at the outer end of its run.
void advance_edge(EdgeWalker& w, bool outward);

// One draw_styled_line per row, from P1's row up to P4's. Rows outside the window are skipped
// (they would draw nothing), so the walk stops as soon as it is above the window.
void fill_trace_band(const TraceCorners& c);

}  // namespace vesadisp
