#include "display/vector/pointer.h"

#include <array>

#include "display/core/build_config.h"
#include "display/core/draw_state.h"
#include "display/core/driver_state.h"
#include "display/core/pixel.h"
#include "display/core/row_walk.h"
#include "display/core/screen_clip.h"
#include "display/core/word_math.h"
#include "display/vector/line.h"

namespace vesadisp {
namespace {

constexpr std::uint8_t TRANSPARENT = 0xFF;
constexpr std::uint8_t BODY = 0x0F;  // colour 15
constexpr std::uint8_t OUTLINE = 0x00;
constexpr Byte CROSSHAIR_COLOUR = 8;

using PointerImage = std::array<std::array<std::uint8_t, POINTER_WIDTH>, POINTER_HEIGHT>;

// The arrow with its tip at the top left: '#' body, 'o' outline, '.' transparent. Its bytes are
// stored as they stand, without colour map or write mode.
constexpr const char* POINTER_ART[POINTER_HEIGHT] = {
    "#o......",  //
    "##o.....",  //
    "###o....",  //
    "####o...",  //
    "#####o..",  //
    "######o.",  //
    "#######o",  //
    "####oooo",  //
    "##o##o..",  //
    "#oo##o..",  //
    "o..o##o.",  //
    "...o##o.",  //
    "....o##o",  //
    "....o##o",  //
    "....oooo",  //
};

consteval PointerImage pointer_image() {
    PointerImage image{};
    for (std::uint16_t r = 0; r < POINTER_HEIGHT; ++r) {
        for (std::uint16_t c = 0; c < POINTER_WIDTH; ++c) {
            const char ch = POINTER_ART[r][c];
            image[r][c] = ch == '#' ? BODY : ch == 'o' ? OUTLINE : TRANSPARENT;
        }
    }
    return image;
}

constexpr PointerImage POINTER_IMAGE = pointer_image();
static_assert(POINTER_IMAGE[0][0] == 0x0F && POINTER_IMAGE[0][1] == 0x00 && POINTER_IMAGE[0][2] == 0xFF);
static_assert(POINTER_IMAGE[10][0] == 0x00 && POINTER_IMAGE[10][3] == 0x00 && POINTER_IMAGE[14][7] == 0x00);

PointerState& pointer() { return driver.pointer; }

// Writes the saved background back at screen point (px, py). The transform may have changed since
// it was saved, so only the part that lies on the screen is written.
void put_background_back(Word px, Word py) {
    const PointerState& p = pointer();
    Word x1 = px, y1 = py;
    Word x2 = clamp_to_word(std::int32_t{px} + p.under_w - 1), y2 = clamp_to_word(std::int32_t{py} + p.under_h - 1);
    if (!clip_rect_to_screen(x1, y1, x2, y2)) return;
    const std::uint16_t skip_x = static_cast<std::uint16_t>(x1 - px), skip_y = static_cast<std::uint16_t>(y1 - py);
    RowWalk walk(static_cast<std::uint16_t>(x1), static_cast<std::uint16_t>(y1));
    walk_rectangle(walk, static_cast<std::uint16_t>(x2 - x1 + 1), static_cast<std::uint16_t>(y2 - y1 + 1),
                   [&](RowWalk& w, std::uint16_t col, std::uint16_t row) {
                       w.store(p.under_save[(std::size_t{row} + skip_y) * p.under_w + col + skip_x]);
                   });
}

void take_pointer_away() {
    const PointerState& p = pointer();
    if (p.under_h == 0) return;
    Word px = p.pointer_x, py = p.pointer_y;
    to_screen(px, py);
    put_background_back(px, py);
}

void vertical_hair(Word x) { draw_styled_line(x, driver.draw.win_y_low, x, driver.draw.win_y_high); }
void horizontal_hair(Word y) { draw_styled_line(driver.draw.win_x_low, y, driver.draw.win_x_high, y); }

// Erases the old lines and draws the new ones by exclusive-or; a line whose coordinate stays is
// left on the screen. Lines are drawn whenever none are shown, even at the coordinate the hidden
// pointer records (-1), so that every line erased later was really drawn.
void move_crosshair(Byte show, Word x, Word y) {
    const PointerState& p = pointer();
    const bool shown = p.crosshair_shown != 0;
    set_mode_xor();
    set_colour(CROSSHAIR_COLOUR);
    if (shown) {
        if (show == 0 || x != p.pointer_x) vertical_hair(p.pointer_x);
        if (show == 0 || y != p.pointer_y) horizontal_hair(p.pointer_y);
    }
    if (show != 0) {
        if (!shown || x != p.pointer_x) vertical_hair(x);
        if (!shown || y != p.pointer_y) horizontal_hair(y);
    }
    set_mode_or();
}

// Saves the background of the image, cut at the right and bottom screen edges, and draws it.
void save_and_draw(Word px, Word py) {
    PointerState& p = pointer();
    p.under_w = px + (POINTER_WIDTH - 1) < SCREEN_WIDTH ? POINTER_WIDTH : static_cast<std::uint16_t>(SCREEN_WIDTH - px);
    p.under_h =
        py + (POINTER_HEIGHT - 1) < SCREEN_HEIGHT ? POINTER_HEIGHT : static_cast<std::uint16_t>(SCREEN_HEIGHT - py);
    RowWalk walk(static_cast<std::uint16_t>(px), static_cast<std::uint16_t>(py));
    walk_rectangle(walk, p.under_w, p.under_h, [&](RowWalk& w, std::uint16_t col, std::uint16_t row) {
        p.under_save[std::size_t{row} * p.under_w + col] = w.copy();
        const std::uint8_t b = POINTER_IMAGE[row][col];
        if (b != TRANSPARENT) w.store(b);
    });
}

void show_pointer(Word x, Word y) {
    PointerState& p = pointer();
    p.pointer_x = x;
    p.pointer_y = y;
    p.under_w = p.under_h = 0;
    if (x < driver.draw.win_x_low || y < driver.draw.win_y_low) return;
    Word px = x, py = y;
    to_screen(px, py);
    if (static_cast<std::uint16_t>(px) >= SCREEN_WIDTH || static_cast<std::uint16_t>(py) >= SCREEN_HEIGHT) return;
    save_and_draw(px, py);
}

void forget_pointer() {
    PointerState& p = pointer();
    p.pointer_x = p.pointer_y = NO_POINTER;
    p.under_w = p.under_h = 0;
}

}  // namespace

// The background comes back first: it holds the crosshair lines, which are erased only after.
void set_cursor(Byte show, Word x, Word y) {
    take_pointer_away();
    if (pointer().crosshair_on != 0) move_crosshair(show, x, y);
    if (show != 0) {
        show_pointer(x, y);
    } else {
        forget_pointer();
    }
    pointer().crosshair_shown = show;
}

Byte set_crosshair(Byte on) {
    set_cursor(0, 0, 0);
    const Byte previous = pointer().crosshair_on;
    pointer().crosshair_on = on;
    return previous;
}

}  // namespace vesadisp
