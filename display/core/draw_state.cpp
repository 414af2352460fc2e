/*
 * The host's drawing-state operations, all kept in driver.draw: colour, scale, world window,
 * screen offset, current position, the 32-bit window, write mode and an eight-deep stack of saved
 * states. set_colour turns a logical colour into the stored colour through colour_map, then into
 * the video byte through PIXEL_MAP. The mode calls rewrite colour_map, so they change what later
 * set_colour calls store. pop_state restores through set_scale, set_window, set_screen_offset and
 * set_colour, so whatever those setters derive is worked out again.
 */
#include "display/core/draw_state.h"

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "display/core/scale_table.h"
#include "display/core/word_math.h"
#include "display/platform/platform.h"

namespace vesadisp {
namespace {

constexpr std::uint8_t MONO_COLOUR = 15;

void identity_colour_map() {
    for (std::uint8_t i = 0; i < 16; ++i) driver.draw.colour_map[i] = i;
}

}  // namespace

void get_screen_max(FarOut<UWord> max_x_out, FarOut<UWord> max_y_out) {
    platform::write_word(max_x_out.ptr, SCREEN_WIDTH - 1);
    platform::write_word(max_y_out.ptr, SCREEN_HEIGHT - 1);
}

Byte get_colour() {
    if (driver.draw.literal_text) {
        driver.draw.literal_text = false;
        // After a set_colour of 16 or more, the next call answers 0xFF once and clears the flag,
        // so the call after it answers the stored colour again.
        return 0xFF;
    }
    return driver.draw.colour;
}

void set_colour(Byte colour) {
    DrawState& draw = driver.draw;
    // A value of 16 or more leaves colour and pixel_value as they were.
    if (colour >= 16) {
        draw.literal_text = true;
        return;
    }
    // For example, with the identity map colour 7 stores colour 7 and pixel_value PIXEL_MAP[7] =
    // 8. After set_mode_xor_mono, colour 3 stores colour 15.
    draw.colour = draw.colour_map[colour];
    draw.pixel_value = PIXEL_MAP[draw.colour & 0x0F];
}

UWord get_scale() { return driver.draw.scale; }

void set_scale(UWord scale) {
    // A scale of 0 is stored but never fills the table (it would divide by nothing).
    if (scale != driver.draw.scale && scale > 1 && !driver.blocks.scale_table.is_null()) {
        fill_scale_table(scale);
    }
    driver.draw.scale = scale;
}

void set_window(Word win_x_low, Word win_y_low, Word win_x_high, Word win_y_high) {
    DrawState& draw = driver.draw;
    draw.win_x_low = win_x_low;
    draw.win_y_low = win_y_low;
    draw.win_x_high = win_x_high;
    draw.win_y_high = win_y_high;
}

void set_screen_offset(Word x, Word y) {
    driver.draw.screen_off_x = x;
    driver.draw.screen_off_y = y;
}

void push_state() {
    DrawState& draw = driver.draw;
    // A push past eight is dropped, so its matching pop restores the state pushed eighth.
    if (draw.state_depth >= STATE_STACK_DEPTH) return;
    draw.state_stack[static_cast<std::uint16_t>(draw.state_depth)] =
        SavedState{draw.colour,    draw.scale,      draw.pos_x,      draw.pos_y,        draw.win_x_low,
                   draw.win_y_low, draw.win_x_high, draw.win_y_high, draw.screen_off_x, draw.screen_off_y};
    ++draw.state_depth;
}

void pop_state() {
    DrawState& draw = driver.draw;
    if (draw.state_depth <= 0) return;
    --draw.state_depth;
    const SavedState& saved = draw.state_stack[static_cast<std::uint16_t>(draw.state_depth)];
    // The saved colour is already mapped and goes through the current colour_map again. With the
    // identity map it comes back unchanged.
    set_scale(saved.scale);
    draw.pos_x = saved.pos_x;
    draw.pos_y = saved.pos_y;
    set_window(saved.win_x_low, saved.win_y_low, saved.win_x_high, saved.win_y_high);
    set_screen_offset(saved.screen_off_x, saved.screen_off_y);
    set_colour(saved.colour);
}

void set_long_window(Long long_x_low, Long long_y_low, Long long_x_high, Long long_y_high, Long long_scale) {
    DrawState& draw = driver.draw;
    draw.long_x_low = long_x_low;
    draw.long_y_low = long_y_low;
    draw.long_x_high = long_x_high;
    draw.long_y_high = long_y_high;
    draw.long_scale = static_cast<std::uint32_t>(long_scale);
    // The half is rounded down: a scale of 1001 gives 500.
    draw.long_half_scale = draw.long_scale >> 1;
}

void move_to(Word x, Word y) {
    driver.draw.pos_x = x;
    driver.draw.pos_y = y;
}

void move_by(Word dx, Word dy) {
    driver.draw.pos_x = wrap(driver.draw.pos_x + dx);
    driver.draw.pos_y = wrap(driver.draw.pos_y + dy);
}

void set_mode_xor_mono() {
    // Colour 0 keeps its entry. pixel_value is set here because the stored colour is not mapped
    // again until the next set_colour.
    for (std::uint8_t i = 1; i < 16; ++i) driver.draw.colour_map[i] = MONO_COLOUR;
    driver.draw.write_mode = WRITE_XOR;
    driver.draw.pixel_value = PIXEL_MAP[MONO_COLOUR];
}

void set_mode_or() {
    // pixel_value is left as it was until the next set_colour.
    identity_colour_map();
    driver.draw.write_mode = WRITE_OR;
}

void set_mode_xor() {
    identity_colour_map();
    driver.draw.write_mode = WRITE_XOR;
}

}  // namespace vesadisp
