#include "display/vector/long_dot_grid.h"

#include <algorithm>
#include <cstdint>

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "display/core/pixel.h"
#include "display/vector/long_map.h"

namespace vesadisp {
namespace {

// The grid lines of one axis that show: the window's low bound, and the first and last world
// coordinates that lie in the window and map onto the screen.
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
    return GridAxis{low, std::max<std::int64_t>(from, low), std::min<std::int64_t>(to, high), offset};
}

bool is_empty(const GridAxis& a) { return a.first > a.last; }

// value = quot * divisor + rem with 0 <= rem < divisor, kept up to date by additions alone.
struct RunningQuotient {
    std::int64_t quot, rem, divisor;

    static RunningQuotient of(std::int64_t value, std::int64_t divisor) {
        RunningQuotient r{value / divisor, value % divisor, divisor};
        if (r.rem < 0) {
            r.rem += divisor;
            r.quot -= 1;
        }
        return r;
    }
    // Adds whole * divisor + part, 0 <= part < divisor.
    void add(std::int64_t whole, std::int64_t part) {
        quot += whole;
        rem += part;
        if (rem >= divisor) {
            rem -= divisor;
            quot += 1;
        }
    }
    // Adds a small k of either sign.
    void nudge(std::int64_t k) {
        rem += k;
        while (rem >= divisor) {
            rem -= divisor;
            quot += 1;
        }
        while (rem < 0) {
            rem += divisor;
            quot -= 1;
        }
    }
};

// The grid lines of one axis in increasing order: the world coordinates w = ((v / p) * p) / q of
// the values v = low * q + n * p, n = 0, 1, ..., and their pixels. v / p truncates towards zero, so
// the index v / p takes the value 0 twice where v crosses zero; the repeat is left out (it would
// draw the line through 0 twice, and in XOR mode not at all), which leaves the indices as whole
// numbers one after the other. The divisions are made once, at the start; after that each line
// costs a few additions: index * p steps by p, and the two quotients are kept by RunningQuotient.
class GridWalk {
public:
    GridWalk(const GridAxis& a, std::int64_t p, std::int64_t q) : axis_(a), p_(p) {
        const DrawState& d = driver.draw;
        const std::int64_t scale = d.long_scale, half = d.long_half_scale;
        // Start two pitches before `first`: with p >= q * scale, (first - low) * q stays within 48 bits.
        const std::int64_t skipped = (a.first - a.low) * q / p - 2;
        const std::int64_t index = (a.low * q + (skipped > 0 ? skipped : 0) * p) / p;
        numerator_ = index * p;
        world_floor_ = RunningQuotient::of(numerator_, q);
        w_ = truncated_world();
        pixel_ = RunningQuotient::of(w_ - a.low + half, scale);
        world_step_ = RunningQuotient::of(p, q);
        pixel_step_ = RunningQuotient::of(world_step_.quot, scale);
    }

    // The pixel of the next line inside [first, last]; false past `last`.
    bool next(std::uint16_t& pixel) {
        for (;; advance()) {
            if (w_ > axis_.last) return false;
            if (w_ < axis_.first) continue;
            pixel = static_cast<std::uint16_t>(pixel_.quot + axis_.screen_offset);
            advance();
            return true;
        }
    }

private:
    // (index * p) / q truncated towards zero, from its floor.
    std::int64_t truncated_world() const {
        return world_floor_.quot + (numerator_ < 0 && world_floor_.rem != 0 ? 1 : 0);
    }

    void advance() {
        numerator_ += p_;
        world_floor_.add(world_step_.quot, world_step_.rem);
        const std::int64_t w = truncated_world();
        pixel_.add(pixel_step_.quot, pixel_step_.rem);  // the whole part of p / q ...
        pixel_.nudge(w - w_ - world_step_.quot);        // ... and what the rounding added, -1 to 2
        w_ = w;
    }

    GridAxis axis_;
    std::int64_t p_;
    std::int64_t numerator_;       // index * p
    RunningQuotient world_floor_;  // of index * p by q
    std::int64_t w_;               // the line's world coordinate
    RunningQuotient pixel_;        // of w - low + half by the long scale
    RunningQuotient world_step_;   // p by q
    RunningQuotient pixel_step_;   // the whole part of p / q by the long scale
};

}  // namespace

void draw_long_dot_grid(Long p, Long q) {
    const DrawState& d = driver.draw;
    if (!long_window_usable() || p <= 0 || q <= 0) return;
    if (p < std::int64_t{q} * d.long_scale) return;
    const GridAxis rows = visible_axis(d.long_y_low, d.long_y_high, d.screen_off_y, SCREEN_HEIGHT);
    const GridAxis columns = visible_axis(d.long_x_low, d.long_x_high, d.screen_off_x, SCREEN_WIDTH);
    if (is_empty(rows) || is_empty(columns)) return;
    GridWalk row_walk(rows, p, q);
    const GridWalk first_column(columns, p, q);
    std::uint16_t py = 0, px = 0;
    while (row_walk.next(py)) {
        GridWalk column_walk = first_column;
        while (column_walk.next(px)) plot_pixel(px, py);
    }
}

}  // namespace vesadisp
