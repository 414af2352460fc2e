/*
 * Draws a line three pixels wide, as the line plus a copy on each side, at scales up to 2; above
 * that it draws one plain line. Vertical and horizontal lines use relative moves and draw_line_by.
 * Sloped lines pick a row of BOLD_OFFSETS by direction class and scale, then draw three styled
 * lines between absolute ends.
 */
#include "display/vector/bold_line.h"

#include "display/core/draw_state.h"
#include "display/core/driver_state.h"
#include "display/core/word_math.h"
#include "display/vector/line.h"

namespace vesadisp {
namespace {

enum DirectionClass : std::uint16_t { STEEP = 0, SHALLOW = 1, ANTI_DIAGONAL = 2, DIAGONAL = 3 };
constexpr std::uint16_t SCALE_2_ROWS = 4;

// Equal magnitudes pick a diagonal class. For example, dx = 3 and dy = -3 gives ANTI_DIAGONAL,
// which is row 2 at scale 1 or row 6 at scale 2.
DirectionClass direction_class(Word dx, Word dy) {
    if (magnitude(dx) < magnitude(dy)) return STEEP;
    if (magnitude(dx) > magnitude(dy)) return SHALLOW;
    return dx == dy ? DIAGONAL : ANTI_DIAGONAL;
}

// The three lines of a vertical or horizontal bold line: one side, the other side drawn back, the
// centre; the position ends at the centre line's end.
void draw_axis_bold(Word dx, Word dy, Word side_x, Word side_y) {
    move_by(wrap(-side_x), wrap(-side_y));
    draw_line_by(dx, dy);
    // Twice the side offset carries the pen across the centre to the other side. That copy is
    // drawn backwards, so the last move returns the pen to the centre line's start.
    move_by(wrap(2 * side_x), wrap(2 * side_y));
    draw_line_by(wrap(-dx), wrap(-dy));
    move_by(wrap(-side_x), wrap(-side_y));
    draw_line_by(dx, dy);
}

}  // namespace

void draw_bold_line(Word x_1, Word y_1, Word x_2, Word y_2) {
    move_to(x_1, y_1);
    draw_bold_line_by(wrap(x_2 - x_1), wrap(y_2 - y_1));
}

void draw_bold_line_by(Word dx, Word dy) {
    const std::uint16_t s = driver.draw.scale;
    // Above scale 2 the line is drawn one pixel wide, with no side copies.
    if (s > 2) return draw_line_by(dx, dy);
    const Word side = static_cast<Word>(s);
    if (dx == 0) return draw_axis_bold(0, dy, side, 0);
    if (dy == 0) return draw_axis_bold(dx, 0, 0, side);

    const Word x = driver.draw.pos_x, y = driver.draw.pos_y;
    // Only scale 2 takes rows 4-7; every other scale up to 2 uses the scale-1 rows.
    const std::uint16_t row = static_cast<std::uint16_t>(direction_class(dx, dy) + (s == 2 ? SCALE_2_ROWS : 0));
    const auto& o = BOLD_OFFSETS[row];
    const Word end_x = wrap(x + dx), end_y = wrap(y + dy);
    draw_styled_line(wrap(x + o[0]), wrap(y + o[1]), wrap(end_x + o[2]), wrap(end_y + o[3]));
    draw_styled_line(wrap(x + o[4]), wrap(y + o[5]), wrap(end_x + o[6]), wrap(end_y + o[7]));
    draw_styled_line(x, y, end_x, end_y);
}

}  // namespace vesadisp
