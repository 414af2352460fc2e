#include "display/vector/dot_grid.h"

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "display/core/pixel.h"
#include "display/core/row_walk.h"

namespace vesadisp {
namespace {

// One axis of the grid: `count` dots at first + k * step screen pixels, k = 0 ... count - 1.
// The grid is laid out in screen pixels from the screen offset and is not transformed point by
// point; dots that would fall outside the screen are left out.
struct GridAxis {
    std::int32_t first;
    std::uint16_t step;
    std::uint32_t count;
};

// The dots k_low ... k_high of an axis that land on 0 ... limit - 1; false when none do.
// Callers handle a step of 0.
bool visible_dots(const GridAxis& a, std::uint16_t limit, std::uint32_t& k_low, std::uint32_t& k_high) {
    const std::int32_t last_pixel = limit - 1;
    if (a.first > last_pixel) return false;
    k_low = a.first >= 0 ? 0u : static_cast<std::uint32_t>((-a.first + a.step - 1) / a.step);
    k_high = static_cast<std::uint32_t>((last_pixel - a.first) / a.step);
    if (k_high > a.count - 1) k_high = a.count - 1;
    return k_low <= k_high;
}

// n_x = (extent - phase) / spacing + 1 dots from offset + phase / scale, in unsigned 16-bit
// arithmetic as the host's world units are. A phase beyond the extent has no dots.
bool grid_axis(std::int16_t low, std::int16_t high, std::int16_t offset, Word phase, std::uint16_t spacing,
               GridAxis& axis) {
    const std::uint16_t extent = static_cast<std::uint16_t>(high - low);
    const std::uint16_t inside = static_cast<std::uint16_t>(phase);
    if (inside > extent) return false;
    const std::uint16_t scale = driver.draw.scale;
    axis.first = std::int32_t{offset} + inside / scale;
    axis.step = static_cast<std::uint16_t>(spacing / scale);
    axis.count = static_cast<std::uint32_t>((extent - inside) / spacing) + 1u;
    return true;
}

// A step of 0 puts every dot on the first pixel, plotted once per grid point: in OR mode that is
// one plot, by exclusive-or one plot when the number of points is odd.
void plot_stacked_dots(const GridAxis& x, const GridAxis& y) {
    if (x.first < 0 || x.first >= SCREEN_WIDTH || y.first < 0 || y.first >= SCREEN_HEIGHT) return;
    const bool odd = (x.count & 1u) != 0 && (y.count & 1u) != 0;
    if (driver.draw.write_mode != WRITE_OR && !odd) return;
    plot_pixel(static_cast<std::uint16_t>(x.first), static_cast<std::uint16_t>(y.first));
}

// Rows top to bottom, each left to right, walking along the row from dot to dot.
void plot_dots(const GridAxis& x, const GridAxis& y) {
    std::uint32_t i_low, i_high, j_low, j_high;
    if (!visible_dots(x, SCREEN_WIDTH, i_low, i_high) || !visible_dots(y, SCREEN_HEIGHT, j_low, j_high)) return;
    const std::uint16_t left = static_cast<std::uint16_t>(x.first + static_cast<std::int32_t>(i_low * x.step));
    const std::uint16_t dots = static_cast<std::uint16_t>(i_high - i_low + 1);
    for (std::uint32_t j = j_low; j <= j_high; ++j) {
        RowWalk walk(left, static_cast<std::uint16_t>(y.first + static_cast<std::int32_t>(j * y.step)));
        for (std::uint16_t k = 0; k < dots; ++k) {
            walk.plot();
            if (k + 1u < dots) walk.skip_right(x.step);
        }
    }
}

void draw_grid(Word spacing, Word x_phase, Word y_phase) {
    const DrawState& d = driver.draw;
    const std::uint16_t s = static_cast<std::uint16_t>(spacing);
    if (s == 0 || d.scale == 0) return;  // no grid: the divisions have no meaning
    GridAxis x{}, y{};
    if (!grid_axis(d.win_x_low, d.win_x_high, d.screen_off_x, x_phase, s, x)) return;
    if (!grid_axis(d.win_y_low, d.win_y_high, d.screen_off_y, y_phase, s, y)) return;
    if (x.step == 0) return plot_stacked_dots(x, y);
    plot_dots(x, y);
}

}  // namespace

void draw_dot_grid(Word spacing) { draw_grid(spacing, 0, 0); }

void draw_dot_grid_from(Word spacing, Word x_phase, Word y_phase) { draw_grid(spacing, x_phase, y_phase); }

}  // namespace vesadisp
