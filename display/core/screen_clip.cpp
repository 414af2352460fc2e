#include "display/core/screen_clip.h"

namespace vesadisp {
namespace {

// Cohen-Sutherland against the screen, in 32 bits. Rounding can leave a cut end just outside a
// corner; the next round cuts it again, and the cap ends the rare case that does not settle.
constexpr int MAX_CUTS = 8;

constexpr std::uint8_t LEFT = 1, RIGHT = 2, ABOVE = 4, BELOW = 8;

struct Point32 {
    std::int32_t x, y;
};

std::uint8_t side_of_screen(Point32 p) {
    std::uint8_t code = 0;
    if (p.x < 0) code |= LEFT;
    if (p.x > SCREEN_RECT.x_high) code |= RIGHT;
    if (p.y < 0) code |= ABOVE;
    if (p.y > SCREEN_RECT.y_high) code |= BELOW;
    return code;
}

std::uint32_t magnitude(std::int32_t v) { return static_cast<std::uint32_t>(v < 0 ? -v : v); }

// part * d_across / d_along, truncated toward zero. The edge lies between the two ends, so
// |part| <= |d_along| <= 65,535 and the product of magnitudes fits 32 unsigned bits.
std::int32_t scaled_step(std::int32_t part, std::int32_t d_across, std::int32_t d_along) {
    const std::uint32_t q = magnitude(part) * magnitude(d_across) / magnitude(d_along);
    const bool negative = ((part < 0) != (d_across < 0)) != (d_along < 0);
    return negative ? -static_cast<std::int32_t>(q) : static_cast<std::int32_t>(q);
}

// Moves p, outside on the side `code` names, along the line towards q onto that screen edge.
Point32 onto_edge(std::uint8_t code, Point32 p, Point32 q) {
    const std::int32_t dx = q.x - p.x, dy = q.y - p.y;
    if (code & (LEFT | RIGHT)) {
        const std::int32_t edge = (code & LEFT) ? 0 : SCREEN_RECT.x_high;
        return Point32{edge, p.y + scaled_step(edge - p.x, dy, dx)};
    }
    const std::int32_t edge = (code & ABOVE) ? 0 : SCREEN_RECT.y_high;
    return Point32{p.x + scaled_step(edge - p.y, dx, dy), edge};
}

bool clip_span(std::int32_t& a, std::int32_t& b, std::int32_t high) {
    if (a > b) {
        const std::int32_t t = a;
        a = b;
        b = t;
    }
    if (b < 0 || a > high) return false;
    if (a < 0) a = 0;
    if (b > high) b = high;
    return true;
}

}  // namespace

bool clip_rect_to_screen(std::int16_t& x1, std::int16_t& y1, std::int16_t& x2, std::int16_t& y2,
                         const ScreenRect& bounds) {
    const std::int16_t x_low = bounds.x_low > 0 ? bounds.x_low : 0;
    const std::int16_t y_low = bounds.y_low > 0 ? bounds.y_low : 0;
    const std::int16_t x_high = bounds.x_high < SCREEN_RECT.x_high ? bounds.x_high : SCREEN_RECT.x_high;
    const std::int16_t y_high = bounds.y_high < SCREEN_RECT.y_high ? bounds.y_high : SCREEN_RECT.y_high;
    if (x1 > x2 || y1 > y2) return false;
    if (x2 < x_low || x1 > x_high || y2 < y_low || y1 > y_high) return false;
    if (x1 < x_low) x1 = x_low;
    if (x2 > x_high) x2 = x_high;
    if (y1 < y_low) y1 = y_low;
    if (y2 > y_high) y2 = y_high;
    return x1 <= x2 && y1 <= y2;  // bounds out of order leave nothing
}

bool clip_row_to_screen(std::int32_t& x1, std::int32_t& x2, std::int32_t y) {
    return y >= 0 && y <= SCREEN_RECT.y_high && clip_span(x1, x2, SCREEN_RECT.x_high);
}

bool clip_column_to_screen(std::int32_t x, std::int32_t& y1, std::int32_t& y2) {
    return x >= 0 && x <= SCREEN_RECT.x_high && clip_span(y1, y2, SCREEN_RECT.y_high);
}

bool clip_line_to_screen(std::int16_t& x_1, std::int16_t& y_1, std::int16_t& x_2, std::int16_t& y_2) {
    Point32 p{x_1, y_1}, q{x_2, y_2};
    for (int cuts = 0; cuts <= MAX_CUTS; ++cuts) {
        const std::uint8_t code_p = side_of_screen(p), code_q = side_of_screen(q);
        if ((code_p | code_q) == 0) {
            x_1 = static_cast<std::int16_t>(p.x);
            y_1 = static_cast<std::int16_t>(p.y);
            x_2 = static_cast<std::int16_t>(q.x);
            y_2 = static_cast<std::int16_t>(q.y);
            return true;
        }
        if (code_p & code_q) return false;
        if (code_p != 0) {
            p = onto_edge(code_p, p, q);
        } else {
            q = onto_edge(code_q, q, p);
        }
    }
    return false;
}

}  // namespace vesadisp
