// Wide traces in 16-bit world coordinates: a band of a given width between two points, with square
// or round ends, outlined or filled, its lines solid or dashed.
#pragma once
#include <cstdint>

#include "display/core/arg_types.h"
#include "display/vector/trace_fill.h"

namespace vesadisp {

// The style byte: the end style in bits 0-1, TRACE_DASHED in bit 2, or the whole byte TRACE_GRID.
inline constexpr std::uint8_t TRACE_SQUARE_OUTLINE = 0;
inline constexpr std::uint8_t TRACE_SQUARE_FILLED = 1;
inline constexpr std::uint8_t TRACE_ROUND_FILLED = 2;
inline constexpr std::uint8_t TRACE_ROUND_OUTLINE = 3;
inline constexpr std::uint8_t TRACE_END_STYLE = 3;  // mask
inline constexpr std::uint8_t TRACE_DASHED = 4;
inline constexpr std::uint8_t TRACE_GRID = 0xFF;

// The band is `width` OR 1 pixels wide; width 0 or 1 is a thin line. Only the low byte of the style
// counts. Leaves line_style solid and the current position at (x2, y2), drawn or not.
void draw_trace(Word x1, Word y1, Word x2, Word y2, UWord width, UWord style);

struct TraceVector {
    std::int32_t x, y;
    bool operator==(const TraceVector&) const = default;
};

// Along the trace from (x1, y1), x1 <= x2: the offset of the last point of its Bresenham line
// (continued past (x2, y2) if need be) that lies closer than `band` to (x1, y1).
TraceVector trace_along_vector(Word x1, Word y1, Word x2, Word y2, std::uint16_t band);

// The half-width offsets moved by 0 or 1 in each axis so that they come as close as they can to
// length r: the first exact fit in the order (0, 0), (0, 1), (1, 0), (1, 1), else the closest.
TraceVector fit_half_offsets(TraceVector half, std::uint16_t r);

// The four corners of a sloped band with half-width offsets (hx, hy), ends in any order.
TraceCorners trace_corners(TracePoint a_end, TracePoint b_end, TraceVector half);

}  // namespace vesadisp
