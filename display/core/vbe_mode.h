// Putting the card into the driver's one video mode, and giving the old mode back.
#pragma once
#include <cstdint>

namespace vesadisp {

// True when the mode is set (or already was), false after printing why not.
bool set_display_mode(std::uint16_t width, std::uint16_t height);
void restore_display_mode();

// Smallest s with 64 >> s == granularity (KB); a granularity of 0 gives 7. Granularities that are
// not 64 divided by a power of two have none: NO_GRAN_SHIFT.
std::uint16_t granularity_shift(std::uint16_t granularity_kb);
inline constexpr std::uint16_t NO_GRAN_SHIFT = 0xFFFF;

}  // namespace vesadisp
