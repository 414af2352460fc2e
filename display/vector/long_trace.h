// Wide traces in 32-bit world coordinates: clipped against the 32-bit window grown by the width,
// converted to 16-bit world coordinates and drawn by draw_trace. The style TRACE_GRID draws the
// long dot grid instead.
#pragma once
#include <cstdint>

#include "display/core/arg_types.h"

namespace vesadisp {

void draw_long_trace(Long x1, Long y1, Long x2, Long y2, Long width, Word style);

// A segment in 32-bit world coordinates, widened so that the clipper's sums cannot overflow.
struct LongSegment {
    std::int64_t x1, y1, x2, y2;
};

// An inclusive rectangle of 32-bit world coordinates.
struct LongBox {
    std::int64_t x_low, y_low, x_high, y_high;
};

// Cohen-Sutherland against the box. True when part of the segment is inside; the ends are then
// the clipped ends, possibly exchanged. Coordinates and box must lie within the 32-bit range.
bool clip_long_segment(LongSegment& s, const LongBox& box);

}  // namespace vesadisp
