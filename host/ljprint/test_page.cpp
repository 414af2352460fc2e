/*
 * Draws a calibration page into a blank bitmap: inch grid lines, a thick frame, four diagonal
 * lines, and tick scales along the top and left edges with each whole inch numbered. All drawing
 * goes through Canvas, whose fill clips every rectangle to the page. Shapes reaching past an edge
 * are therefore cut rather than written out of range. dots_per_inch sets both the grid pitch and
 * the tick spacing.
 */
#include "host/ljprint/test_page.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace {

// Digits of the scale labels, three dots by five, drawn DIGIT_SCALE times larger.
constexpr std::array<std::array<const char*, 5>, 10> DIGITS = {{
    {"###", "#.#", "#.#", "#.#", "###"},  // 0
    {".#.", "##.", ".#.", ".#.", "###"},  // 1
    {"###", "..#", "###", "#..", "###"},  // 2
    {"###", "..#", "###", "..#", "###"},  // 3
    {"#.#", "#.#", "###", "..#", "..#"},  // 4
    {"###", "#..", "###", "..#", "###"},  // 5
    {"###", "#..", "###", "#.#", "###"},  // 6
    {"###", "..#", "..#", "..#", "..#"},  // 7
    {"###", "#.#", "###", "#.#", "###"},  // 8
    {"###", "#.#", "###", "..#", "###"},  // 9
}};
// A glyph is 3 by 5 cells of 8 dots, so 24 by 40 dots.
constexpr std::uint32_t DIGIT_SCALE = 8;
// The advance is four cells, which leaves an 8-dot gap between digits.
constexpr std::uint32_t DIGIT_ADVANCE = 4 * DIGIT_SCALE;

constexpr std::uint32_t FRAME_DOTS = 6;
constexpr std::uint32_t GRID_DOTS = 2;
constexpr std::uint32_t DIAGONAL_DOTS = 3;
constexpr std::uint32_t TICKS_PER_INCH = 10;
// Tick lengths in dots for tenths, halves and whole inches.
constexpr std::uint32_t TENTH_TICK = 24, HALF_TICK = 48, INCH_TICK = 90;

// Every Canvas drawing method ends in fill, so clipping is done in one place.
class Canvas {
public:
    explicit Canvas(Bitmap& image) : image_(image) {}

    // A filled rectangle, cut to the page.
    void fill(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
        // Clipping is done in signed 64-bit arithmetic, so negative corners from a pen centred
        // near an edge work. For example, fill(-1, 5, 3, 3) sets only x 0 and 1.
        const std::int64_t x0 = std::max<std::int64_t>(left, 0);
        const std::int64_t y0 = std::max<std::int64_t>(top, 0);
        const std::int64_t x1 = std::min<std::int64_t>(left + width, image_.width);
        const std::int64_t y1 = std::min<std::int64_t>(top + height, image_.height);
        for (std::int64_t y = y0; y < y1; ++y) {
            for (std::int64_t x = x0; x < x1; ++x) {
                image_.set(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            }
        }
    }

    // A line with a square pen, by the integer midpoint walk.
    void line(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, std::int64_t pen) {
        // dy is kept negative so that a single error term tracks both axes. Each step moves in x,
        // in y, or in both.
        const std::int64_t dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
        const std::int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        std::int64_t error = dx + dy;
        for (;;) {
            // The pen is centred on the point: a pen of 3 covers x0 - 1 through x0 + 1.
            fill(x0 - pen / 2, y0 - pen / 2, pen, pen);
            // The end point is drawn before the loop stops.
            if (x0 == x1 && y0 == y1) return;
            const std::int64_t twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x0 += sx;
            }
            if (twice <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }

    void number(std::int64_t left, std::int64_t top, std::uint32_t value) {
        const std::string text = std::to_string(value);
        for (char digit : text) {
            // to_string of an unsigned value yields only digits, so the index stays within 0 to 9.
            const auto& glyph = DIGITS[static_cast<std::size_t>(digit - '0')];
            for (std::uint32_t gy = 0; gy < glyph.size(); ++gy) {
                for (std::uint32_t gx = 0; gx < 3; ++gx) {
                    if (glyph[gy][gx] == '#') {
                        fill(left + gx * DIGIT_SCALE, top + gy * DIGIT_SCALE, DIGIT_SCALE, DIGIT_SCALE);
                    }
                }
            }
            left += DIGIT_ADVANCE;
        }
    }

private:
    Bitmap& image_;
};

// For example, tick 15 fails 15 % 10 but passes 15 % 5, so it is a half-inch tick of 48 dots; tick
// 20 gets 90.
std::uint32_t tick_length(std::uint32_t tick) {
    if (tick % TICKS_PER_INCH == 0) return INCH_TICK;
    if (tick % (TICKS_PER_INCH / 2) == 0) return HALF_TICK;
    return TENTH_TICK;
}

void draw_frame_and_grid(Canvas& canvas, std::uint32_t width, std::uint32_t height, std::uint32_t inch) {
    // Grid lines start one inch in, since the frame draws the edges. Each line is 2 dots wide,
    // centred on the inch.
    for (std::uint32_t x = inch; x < width; x += inch) canvas.fill(x - GRID_DOTS / 2, 0, GRID_DOTS, height);
    for (std::uint32_t y = inch; y < height; y += inch) canvas.fill(0, y - GRID_DOTS / 2, width, GRID_DOTS);
    canvas.fill(0, 0, width, FRAME_DOTS);
    canvas.fill(0, height - FRAME_DOTS, width, FRAME_DOTS);
    canvas.fill(0, 0, FRAME_DOTS, height);
    canvas.fill(width - FRAME_DOTS, 0, FRAME_DOTS, height);
}

void draw_diagonals(Canvas& canvas, std::int64_t width, std::int64_t height) {
    canvas.line(0, 0, width - 1, height - 1, DIAGONAL_DOTS);
    canvas.line(width - 1, 0, 0, height - 1, DIAGONAL_DOTS);
    // The last two lines run from the top corners to the middle of the bottom edge.
    canvas.line(0, 0, width / 2, height - 1, DIAGONAL_DOTS);
    canvas.line(width - 1, 0, width / 2, height - 1, DIAGONAL_DOTS);
}

// Ticks every tenth of an inch along the top and left edges, each inch numbered.
void draw_scales(Canvas& canvas, std::uint32_t width, std::uint32_t height, std::uint32_t inch) {
    // The division is an integer one: 300 dpi gives ticks every 30 dots.
    const std::uint32_t tick_step = inch / TICKS_PER_INCH;
    for (std::uint32_t tick = 1; tick * tick_step < width; ++tick) {
        const std::uint32_t x = tick * tick_step;
        // Ticks are 2 dots wide and start just inside the frame.
        canvas.fill(x - 1, FRAME_DOTS, 2, tick_length(tick));
        // The label goes 12 dots to the right of its tick and 24 dots below the frame. At 300 dpi,
        // "1" is drawn at x = 312.
        if (tick % TICKS_PER_INCH == 0) canvas.number(x + 12, FRAME_DOTS + 24, tick / TICKS_PER_INCH);
    }
    for (std::uint32_t tick = 1; tick * tick_step < height; ++tick) {
        const std::uint32_t y = tick * tick_step;
        canvas.fill(FRAME_DOTS, y - 1, tick_length(tick), 2);
        if (tick % TICKS_PER_INCH == 0) canvas.number(FRAME_DOTS + 24, y + 12, tick / TICKS_PER_INCH);
    }
}

}  // namespace

Bitmap make_test_page(std::uint32_t width, std::uint32_t height, std::uint32_t dots_per_inch) {
    Bitmap page = Bitmap::blank(width, height);
    Canvas canvas(page);
    draw_frame_and_grid(canvas, width, height, dots_per_inch);
    draw_diagonals(canvas, width, height);
    draw_scales(canvas, width, height, dots_per_inch);
    return page;
}
