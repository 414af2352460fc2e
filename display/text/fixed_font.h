// The FixedFont: 224 glyphs of 8 x 8 pixels for the codes 0x20 to 0xFF, each the character code
// page 437 shows at that code, in the driver's own design: letters 7 pixels wide with a blank
// eighth column, capitals and digits on glyph rows 0 to 6, descenders on row 7; 0x7F and 0xFF are
// solid blocks of rows 0 to 6. One byte per glyph row, top first, the leftmost pixel in bit 7.
#pragma once
#include <array>
#include <cstdint>

namespace vesadisp {

inline constexpr std::uint8_t FIXED_FIRST_CODE = 0x20;
inline constexpr int FIXED_GLYPH_COUNT = 224;
inline constexpr int FIXED_GLYPH_ROWS = 8;

using FixedGlyph = std::array<std::uint8_t, FIXED_GLYPH_ROWS>;
using FixedGlyphTable = std::array<FixedGlyph, FIXED_GLYPH_COUNT>;
static_assert(sizeof(FixedGlyphTable) == 1792);

// Code c has its glyph at index c - FIXED_FIRST_CODE.
extern const FixedGlyphTable FIXED_GLYPHS;

}  // namespace vesadisp
