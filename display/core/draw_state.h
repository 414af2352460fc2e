// Colours, write modes, world window, scale, screen offset, current position, the 32-bit window
// and the stack of saved states.
#pragma once
#include <array>
#include <cstdint>

#include "display/core/arg_types.h"

namespace vesadisp {

// Logical colour to the byte written into video memory: 7 and 8 trade places.
inline constexpr std::array<std::uint8_t, 16> PIXEL_MAP = {0, 1, 2, 3, 4, 5, 6, 8, 7, 9, 10, 11, 12, 13, 14, 15};

void get_screen_max(FarOut<UWord> max_x_out, FarOut<UWord> max_y_out);
Byte get_colour();
void set_colour(Byte colour);
UWord get_scale();
void set_scale(UWord scale);
void set_window(Word win_x_low, Word win_y_low, Word win_x_high, Word win_y_high);
void set_screen_offset(Word x, Word y);
void push_state();
void pop_state();
void set_long_window(Long long_x_low, Long long_y_low, Long long_x_high, Long long_y_high, Long long_scale);
void move_to(Word x, Word y);
void move_by(Word dx, Word dy);
void set_mode_xor_mono();
void set_mode_or();
void set_mode_xor();

}  // namespace vesadisp
