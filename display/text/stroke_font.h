// The stroke font: for every character code a list of StrokeWords (relative pen moves and
// lines, see stroke_notation.h), found through two indexes.
//
// Metrics in font units: the pen starts at the left end of the baseline; capitals and digits
// fill x 0..4, y -7..0; lower case reaches up to y -4 (ascenders -7) and down to +2; box
// drawing spans x 0..8, y -9..+1 so that it joins in rows (8 apart) and columns (10 apart).
// The glyphs of codes 0x16 to 0xFF end with a move that leaves the pen at (8, 0). The marker
// shapes (main codes 0x00 to 0x15, symbol codes 0x00 to 0x1A) leave the pen where they end.
#pragma once
#include <array>
#include <cstdint>

#include "display/text/stroke_notation.h"

namespace vesadisp {

inline constexpr int MAIN_GLYPH_COUNT = 256;
inline constexpr int SYMBOL_GLYPH_COUNT = 32;

// Where each code's list starts, as word offsets into the stroke lists; codes may share a list.
extern const std::array<std::uint16_t, MAIN_GLYPH_COUNT> MAIN_GLYPH_INDEX;
// Codes 0x00 to 0x1F drawn after the ESC_SYMBOL escape.
extern const std::array<std::uint16_t, SYMBOL_GLYPH_COUNT> SYMBOL_GLYPH_INDEX;
// The number of words of all stroke lists together, terminators included.
extern const std::uint16_t STROKE_LIST_WORDS;

// The list at that word offset, ended by STROKE_END.
const StrokeWord* stroke_list(std::uint16_t offset);
inline const StrokeWord* main_glyph(std::uint8_t code) { return stroke_list(MAIN_GLYPH_INDEX[code]); }
// `code` below SYMBOL_GLYPH_COUNT.
inline const StrokeWord* symbol_glyph(std::uint8_t code) { return stroke_list(SYMBOL_GLYPH_INDEX[code]); }

}  // namespace vesadisp
