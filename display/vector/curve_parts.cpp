#include "display/vector/curve_parts.h"

#include "display/core/driver_state.h"
#include "display/core/pixel.h"
#include "display/core/scale_table.h"
#include "display/core/screen_clip.h"
#include "display/vector/line.h"

namespace vesadisp {
namespace {

constexpr Coord WORD_LOW = -32768;
constexpr Coord WORD_HIGH = 32767;

bool fits_word(Coord v) { return v >= WORD_LOW && v <= WORD_HIGH; }

bool in_window_x(Coord x) { return x >= driver.draw.win_x_low && x <= driver.draw.win_x_high; }
bool in_window_y(Coord y) { return y >= driver.draw.win_y_low && y <= driver.draw.win_y_high; }

// Cuts [a, b] (either order) to [low, high]; false when nothing is left.
bool cut_to(Coord& a, Coord& b, Coord low, Coord high) {
    if ((a < low && b < low) || (a > high && b > high)) return false;
    a = a < low ? low : (a > high ? high : a);
    b = b < low ? low : (b > high ? high : b);
    return true;
}

// The line clipper takes 16-bit ends no further apart than 32767 units along either axis.
bool fits_line_clipper(Coord x_1, Coord y_1, Coord x_2, Coord y_2) {
    const auto near = [](Coord a, Coord b) { return (a > b ? a - b : b - a) <= WORD_HIGH; };
    return fits_word(x_1) && fits_word(y_1) && fits_word(x_2) && fits_word(y_2) && near(x_1, x_2) && near(y_1, y_2);
}

bool beyond_one_window_edge(Coord x_1, Coord y_1, Coord x_2, Coord y_2) {
    const DrawState& d = driver.draw;
    return (x_1 < d.win_x_low && x_2 < d.win_x_low) || (x_1 > d.win_x_high && x_2 > d.win_x_high) ||
           (y_1 < d.win_y_low && y_2 < d.win_y_low) || (y_1 > d.win_y_high && y_2 > d.win_y_high);
}

// Halving a line at most this often brings any extent of up to 2 * 65535 units down to one unit.
constexpr int MAX_SPLITS = 18;

// A sloped line the clipper cannot take (only rows of shapes far outside the contract): halved
// until each piece either fits it or lies wholly beyond one window edge.
void draw_split_line(Coord x_1, Coord y_1, Coord x_2, Coord y_2, int splits_left) {
    if (beyond_one_window_edge(x_1, y_1, x_2, y_2)) return;
    if (fits_line_clipper(x_1, y_1, x_2, y_2)) {
        return draw_styled_line(static_cast<Word>(x_1), static_cast<Word>(y_1), static_cast<Word>(x_2),
                                static_cast<Word>(y_2));
    }
    if (splits_left == 0) return;
    const Coord x_m = x_1 + (x_2 - x_1) / 2, y_m = y_1 + (y_2 - y_1) / 2;
    draw_split_line(x_1, y_1, x_m, y_m, splits_left - 1);
    draw_split_line(x_m, y_m, x_2, y_2, splits_left - 1);
}

}  // namespace

std::uint16_t pixel_distance(std::uint16_t world) {
    if (driver.draw.scale <= 1) return world;
    if (driver.blocks.scale_table.is_null()) return 0;  // a scale set without a table: nothing to measure with
    return scaled(world);
}

bool world_extent(std::uint32_t pixels, std::uint16_t scale, Coord& extent) {
    if (pixels > MAX_CURVE_EXTENT) return false;
    const std::uint32_t product = pixels * scale;
    if (product > MAX_CURVE_EXTENT) return false;
    extent = static_cast<Coord>(product);
    return true;
}

void plot_world_point(Word x, Word y) {
    const DrawState& d = driver.draw;
    if (x < d.win_x_low || x > d.win_x_high || y < d.win_y_low || y > d.win_y_high) return;
    to_screen(x, y);
    if (!on_screen(x, y)) return;
    plot_pixel(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
}

void plot_curve_point(Coord x, Coord y) {
    if (!in_window_x(x) || !in_window_y(y)) return;
    plot_world_point(static_cast<Word>(x), static_cast<Word>(y));
}

void draw_curve_line(Coord x_1, Coord y_1, Coord x_2, Coord y_2) {
    const DrawState& d = driver.draw;
    if (y_1 == y_2) {
        if (!in_window_y(y_1) || !cut_to(x_1, x_2, d.win_x_low, d.win_x_high)) return;
    } else if (x_1 == x_2) {
        if (!in_window_x(x_1) || !cut_to(y_1, y_2, d.win_y_low, d.win_y_high)) return;
    } else if (!fits_line_clipper(x_1, y_1, x_2, y_2)) {
        return draw_split_line(x_1, y_1, x_2, y_2, MAX_SPLITS);
    }
    draw_styled_line(static_cast<Word>(x_1), static_cast<Word>(y_1), static_cast<Word>(x_2), static_cast<Word>(y_2));
}

}  // namespace vesadisp
