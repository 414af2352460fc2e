#include "display/text/long_dot_grid.h"

#include <cstdint>

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "display/core/pixel.h"
#include "display/vector/long_map.h"

namespace vesadisp {
namespace {

// The grid lines of one axis that show: the window's low bound, where the values start, and the
// first and last world coordinates that lie in the window and map onto the screen.
struct GridAxis {
    std::int64_t low;
    std::int64_t first, last;
    std::int16_t screen_offset;
};

// World coordinates w >= low map to the pixel (w - low + half) / scale + offset; the pixels 0 to
// size - 1 are those of w from low - half + k_first * scale to low - half + (k_last + 1) * scale - 1.
GridAxis visible_axis(std::int32_t low, std::int32_t high, std::int16_t offset, std::uint16_t size) {
    const DrawState& d = driver.draw;
    const std::int64_t scale = d.long_scale, half = d.long_half_scale;
    const std::int64_t k_first = offset < 0 ? -std::int64_t{offset} : 0;
    const std::int64_t k_last = std::int64_t{size} - 1 - offset;
    const std::int64_t from = low - half + k_first * scale, to = low - half + (k_last + 1) * scale - 1;
    return GridAxis{low, from > low ? from : low, to < high ? to : high, offset};
}

bool is_empty(const GridAxis& a) { return a.first > a.last; }

std::uint16_t pixel_of(const GridAxis& a, std::int64_t w) {
    return static_cast<std::uint16_t>(long_to_pixels(w, static_cast<std::int32_t>(a.low)) + a.screen_offset);
}

// Visits the world coordinates ((v / p) * p) / q of the values v = low * q + n * p, n = 0, 1, ...,
// that fall in [first, last], in increasing order. v / p truncates towards zero and so gives the
// index 0 twice where v crosses zero; the repeat is skipped, or the line through 0 would be drawn
// twice. The values below `first` are jumped over: with p >= q * scale, (first - low) * q stays
// within 48 bits, and starting two pitches early keeps every line of [first, last].
template <typename Visit>
void for_each_grid_line(const GridAxis& a, std::int64_t p, std::int64_t q, Visit visit) {
    const std::int64_t skipped = (a.first - a.low) * q / p - 2;
    std::int64_t v = a.low * q + (skipped > 0 ? skipped : 0) * p;
    bool have_previous = false;
    std::int64_t previous = 0;
    for (;; v += p) {
        const std::int64_t index = v / p;
        if (have_previous && index == previous) continue;
        have_previous = true;
        previous = index;
        const std::int64_t w = index * p / q;
        if (w > a.last) return;
        if (w >= a.first) visit(w);
    }
}

}  // namespace

void draw_long_dot_grid(Long p, Long q) {
    const DrawState& d = driver.draw;
    if (!long_window_usable() || p <= 0 || q <= 0) return;
    if (p < std::int64_t{q} * d.long_scale) return;
    const GridAxis rows = visible_axis(d.long_y_low, d.long_y_high, d.screen_off_y, SCREEN_HEIGHT);
    const GridAxis columns = visible_axis(d.long_x_low, d.long_x_high, d.screen_off_x, SCREEN_WIDTH);
    if (is_empty(rows) || is_empty(columns)) return;
    for_each_grid_line(rows, p, q, [&](std::int64_t wy) {
        const std::uint16_t py = pixel_of(rows, wy);
        for_each_grid_line(columns, p, q, [&](std::int64_t wx) { plot_pixel(pixel_of(columns, wx), py); });
    });
}

}  // namespace vesadisp
