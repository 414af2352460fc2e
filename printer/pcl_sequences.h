// The PCL commands the driver sends, as bytes. ESC is 1Bh, FF is the form feed 0Ch.
#pragma once

#include <array>
#include <cstdint>

namespace ljledger {

// ESC "*rB" FF: end raster graphics, then eject the page.
inline constexpr std::array<std::uint8_t, 5> END_PAGE_SEQ = {0x1B, '*', 'r', 'B', 0x0C};

// ESC "*t300R" ESC "*r0A": 300 dpi raster, start raster graphics at the left edge.
inline constexpr std::array<std::uint8_t, 12> START_RASTER_SEQ = {0x1B, '*',  't', '3', '0', '0',
                                                                  'R',  0x1B, '*', 'r', '0', 'A'};

// ESC "*b" ddd "W": the next ddd bytes are one raster row. The digits are rewritten per row.
inline constexpr std::array<std::uint8_t, 7> ROW_HEADER = {0x1B, '*', 'b', '0', '0', '0', 'W'};
inline constexpr std::uint8_t ROW_HEADER_HUNDREDS = 3;  // index of the first digit

}  // namespace ljledger
