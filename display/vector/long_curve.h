// Circles, discs and quarter arcs in 32-bit world coordinates: the walks of the ovals and arcs
// carried out with long offsets, single points through the 32-bit window's own mapping, spans and
// rows drawn as thin long traces.
#pragma once
#include <cstdint>

#include "display/core/arg_types.h"

namespace vesadisp {

// The 16-bit error terms of the circle walk hold 1 - 2r down to this pixel radius.
inline constexpr std::uint32_t LONG_CIRCLE_MAX_RADIUS = 16384;
// Quarter arcs walk every pixel of their quadrant; beyond this pixel radius (outer radius for a
// band) they draw nothing rather than walk for seconds.
inline constexpr std::uint32_t LONG_ARC_MAX_RADIUS = 1ul << 20;

// Axis codes of snap_to_axis, relative to the centre.
inline constexpr std::uint8_t AXIS_LOW_X = 0;
inline constexpr std::uint8_t AXIS_LOW_Y = 1;
inline constexpr std::uint8_t AXIS_HIGH_X = 2;
inline constexpr std::uint8_t AXIS_HIGH_Y = 3;

// Outline (fill 0) or disc of long radius R. The current position is left as it was.
void draw_long_circle(Long x, Long y, Long radius, Byte fill);
// Quarter arc of long radius R and width W in the quadrant of the two points, with a trace end style.
void draw_long_arc(Long x_c, Long y_c, Long x_1, Long y_1, Long x_2, Long y_2, Long radius, Long width, Byte end_style);

// plot_pixel of a point inside the 32-bit window, mapped to its nearest pixel; points outside the
// window or off the screen are skipped.
void plot_long_point(Long x, Long y);
// The long twin of draw_arc: the whole quarter circle when thin, the band row by row when wide.
void long_quarter_arc(Long x_c, Long y_c, Long x_1, Long y_1, Long x_2, Long y_2, Long radius, Long width);
// Puts the point on the axis it lies on at distance R from the centre; returns the axis code.
std::uint8_t snap_to_axis(Long x_c, Long y_c, Long& x, Long& y, Long radius);

}  // namespace vesadisp
