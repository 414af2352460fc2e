// The video BIOS's VESA extension (INT 10h, AX=4Fxxh) and the mode's window function.
#pragma once
#include <cstdint>

#include "display/platform/far_ptr.h"

namespace vesadisp::vbe {

inline constexpr std::uint16_t SUCCESS = 0x004F;

std::uint16_t controller_info(FarPtr buffer);                  // 4F00h, returns AX
std::uint16_t mode_info(std::uint16_t mode, FarPtr buffer);    // 4F01h, returns AX
std::uint16_t set_mode(std::uint16_t mode);                    // 4F02h, returns AX
std::uint16_t current_mode(std::uint16_t& mode);               // 4F03h, returns AX
void set_window(std::uint8_t window, std::uint16_t position);  // 4F05h, BH=0
// The same positioning by a far call of the mode's window function.
void call_window_function(FarPtr function, std::uint8_t window, std::uint16_t position);

}  // namespace vesadisp::vbe
