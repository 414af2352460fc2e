// What the circles, ovals and arcs share: radii through the ScaleTable, and points and lines in
// 32-bit world coordinates, so that offsets from a centre near the end of the 16-bit range can
// neither wrap round into the window nor leave it.
#pragma once
#include <cstdint>

#include "display/core/arg_types.h"

namespace vesadisp {

// A world coordinate that a centre plus an offset can carry past the 16-bit range.
using Coord = std::int32_t;

// The largest world extent (pixels times scale) a curve is drawn with. Within the contract radii
// are world distances of at most 32767; beyond this the shape is not drawn at all.
inline constexpr std::uint32_t MAX_CURVE_EXTENT = 0xFFFF;

// A world distance in pixels: through the ScaleTable when the scale is above 1, as it is otherwise.
std::uint16_t pixel_distance(std::uint16_t world);
// extent = pixels * scale; false (and extent untouched) when that would pass MAX_CURVE_EXTENT.
bool world_extent(std::uint32_t pixels, std::uint16_t scale, Coord& extent);

// Plots world point (x, y) when it lies inside the world window (and its pixel on the screen):
// the single world point every curve is plotted with.
void plot_world_point(Word x, Word y);
// plot_world_point for a point that may lie outside the 16-bit range (and is then not drawn).
void plot_curve_point(Coord x, Coord y);
// draw_styled_line for ends that may lie outside the 16-bit range. Axis-parallel lines are cut to
// the window first (as the line clipper would); a sloped line beyond what the line clipper takes
// (an end outside the range, or ends more than 32767 units apart) is drawn in pieces that it takes.
void draw_curve_line(Coord x_1, Coord y_1, Coord x_2, Coord y_2);

}  // namespace vesadisp
