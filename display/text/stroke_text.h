// Text in the stroke font, at any whole size, in a row or in a column; every stroke is a solid
// line through draw_line_by, so the text is clipped, scaled and written like any other line.
//
// A character with bit 7 set is its lower seven bits under an overline, unless literal_text is
// set. A counted string of length 0 is an escape: its next byte, ESC_SYMBOL or ESC_LITERAL, acts
// on the next string drawn; any other byte cancels both. Size-1 text at scale 1 goes to the fixed
// font, except a single character of code 0x20 or less (the fixed font has no marker shapes).
#pragma once
#include <cstdint>

#include "display/core/arg_types.h"

namespace vesadisp {

inline constexpr Byte ESC_SYMBOL = 0xFF;   // the first glyph of the next string from the symbols
inline constexpr Byte ESC_LITERAL = 0xFE;  // the next string's codes 0x80 to 0xFF as themselves

// Positive size: a row; negative: a column at the size's magnitude; 0: nothing drawn.
void draw_cstring_at(UWord limit, FarCString text, Word x, Word y, Word size);
void draw_cstring_by(UWord limit, FarCString text, Word dx, Word dy, Word size);
void draw_string_at(FarCountedString text, Word x, Word y, Word size);
void draw_string_by(FarCountedString text, Word dx, Word dy, Word size);

// One glyph at (x, y), each font unit `size` world units; x and y are left at the pen's final
// position. The current position is left as it was.
void draw_stroke_glyph(Byte code, Word& x, Word& y, Word size);

}  // namespace vesadisp
