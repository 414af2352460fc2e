/*
 * Builds the stroke font the driver reads from the two step-text tables below, entirely at compile
 * time. Each table is first checked for order and for notation that parses. build_font then
 * numbers the glyphs, main codes first and symbols after, and parses each distinct strokes text
 * with parse_strokes. It packs the resulting words end to end in one array, and a glyph whose text
 * repeats an earlier one reuses that one's offset. The combined index is split into
 * MAIN_GLYPH_INDEX and SYMBOL_GLYPH_INDEX, and stroke_list turns an offset from either into a
 * pointer into the packed words.
 */
#include "display/text/stroke_font.h"

namespace vesadisp {
namespace {

// One glyph as it is designed: its code, what it shows, and its steps.
struct GlyphSource {
    // Must equal the entry's position in its table; first_out_of_order fails the build otherwise,
    // so a missing or doubled line cannot shift every later glyph by one.
    std::uint8_t code;
    // No code here reads it; it only labels the entry in the source.
    const char* name;
    // Steps in the notation parse_strokes reads, each relative to the pen: M moves the pen without
    // drawing, as SPACE_GLYPH shows. For the solidus, L(4,-7) then M(4,7) sum to the advance (8,
    // 0).
    const char* strokes;
};

// Nothing drawn; the pen moves on to the next character.
constexpr char SPACE_GLYPH[] = "M(8,0)";

// The marker shapes 0x00 to 0x15 leave the pen where their strokes end; every other glyph ends
// with the move to (8, 0). Letters are 5 units wide (x 0..4), capitals and digits 7 high;
// accented capitals are 5 high so that their accents stay below the overline at -8.
// clang-format off
constexpr GlyphSource MAIN_GLYPH_SOURCE[] = {
    {0x00, "triangle, tip right", "L(8,0) L(-8,-3) L(0,3)"},
    {0x01, "triangle, tip left", "L(8,0) L(0,-3) L(-8,3)"},
    {0x02, "open arrow right", "L(8,-3) L(-8,-3) M(0,3) L(8,0)"},
    {0x03, "open arrow left", "M(8,0) L(-8,-3) L(8,-3) M(0,3) L(-8,0)"},
    {0x04, "open arrows left and right", "M(8,0) L(-8,-3) L(8,-3) M(2,0) L(8,3) L(-8,3) M(8,-3) L(-18,0)"},
    {0x05, "chevron right", "L(8,-3) L(-8,-3)"},
    {0x06, "chevron left", "M(8,0) L(-8,-3) L(8,-3)"},
    {0x07, "cross", "L(6,-6) M(-6,0) L(6,6)"},
    {0x08, "arch", "L(0,-5) L(1,-1) L(2,0) L(1,1) L(0,5)"},
    {0x09, "triangle pointing down", "M(0,-6) L(6,0) L(-3,6) L(-3,-6)"},
    {0x0A, "triangle pointing right", "L(0,-6) L(6,3) L(-6,3)"},
    {0x0B, "triangle pointing left", "M(0,-3) L(6,-3) L(0,6) L(-6,-3)"},
    {0x0C, "diamond on a base line, crossed", "L(6,0) M(-3,0) L(-3,-3) L(3,-3) L(3,3) L(-3,3) M(-3,-3) L(6,0)"},
    {0x0D, "diamond under a top line, crossed", "M(0,-6) L(6,0) M(-3,6) L(-3,-3) L(3,-3) L(3,3) L(-3,3) M(-3,-3) L(6,0)"},
    {0x0E, "diamond", "M(3,0) L(-3,-3) L(3,-3) L(3,3) L(-3,3)"},
    {0x0F, "diamond under a top line", "M(0,-6) L(6,0) M(-3,6) L(-3,-3) L(3,-3) L(3,3) L(-3,3)"},
    {0x10, "diamond on a base line", "L(6,0) M(-3,0) L(-3,-3) L(3,-3) L(3,3) L(-3,3)"},
    {0x11, "bracket, open below", "M(0,-6) L(6,0) L(0,6)"},
    {0x12, "linked corners", "L(8,0) L(0,-6) M(-6,6) L(0,-6) L(8,0)"},
    {0x13, "square pulse", "L(6,0) L(0,-6) L(6,0) L(0,6) L(6,0)"},
    {0x14, "arrow right", "L(10,0) L(-4,-2) L(0,4) L(4,-2)"},
    {0x15, "arrow left", "M(10,0) L(-10,0) L(4,-2) L(0,4) L(-4,-2)"},
    {0x16, "blank", SPACE_GLYPH},
    {0x17, "blank", SPACE_GLYPH},
    {0x18, "blank", SPACE_GLYPH},
    {0x19, "blank", SPACE_GLYPH},
    {0x1A, "blank", SPACE_GLYPH},
    {0x1B, "blank", SPACE_GLYPH},
    {0x1C, "blank", SPACE_GLYPH},
    {0x1D, "blank", SPACE_GLYPH},
    {0x1E, "blank", SPACE_GLYPH},
    {0x1F, "blank", SPACE_GLYPH},
    {0x20, "space", SPACE_GLYPH},
    {0x21, "exclamation mark", "M(2,0) L(0,-1) M(0,-1) L(0,-5) M(6,7)"},
    {0x22, "quotation mark", "M(1,-7) L(0,2) M(2,-2) L(0,2) M(5,5)"},
    {0x23, "number sign", "M(1,-7) L(0,7) M(2,0) L(0,-7) M(1,2) L(-4,0) M(0,3) L(4,0) M(4,2)"},
    {0x24, "dollar sign", "M(4,-6) L(-3,0) L(-1,1) L(0,1) L(1,1) L(2,0) L(1,1) L(0,1) L(-1,1) L(-3,0) M(2,1) L(0,-8) M(6,7)"},
    {0x25, "percent sign", "M(0,-7) L(1,0) L(0,1) L(-1,0) L(0,-1) M(4,0) L(-4,7) M(3,-1) L(1,0) L(0,1) L(-1,0) L(0,-1) M(5,1)"},
    {0x26, "ampersand", "M(4,0) L(-3,-5) L(0,-1) L(1,-1) L(1,1) L(0,1) L(-3,3) L(0,1) L(1,1) L(1,0) L(2,-2) M(4,2)"},
    {0x27, "apostrophe", "M(2,-7) L(0,2) M(6,5)"},
    {0x28, "left parenthesis", "M(3,-7) L(-2,2) L(0,3) L(2,2) M(5,0)"},
    {0x29, "right parenthesis", "M(1,-7) L(2,2) L(0,3) L(-2,2) M(7,0)"},
    {0x2A, "asterisk", "M(0,-6) L(4,4) M(0,-4) L(-4,4) M(2,-4) L(0,4) M(6,2)"},
    {0x2B, "plus sign", "M(2,-6) L(0,4) M(-2,-2) L(4,0) M(4,4)"},
    {0x2C, "comma", "M(2,-1) L(0,1) L(-1,1) M(7,-1)"},
    {0x2D, "hyphen-minus", "M(0,-4) L(4,0) M(4,4)"},
    {0x2E, "full stop", "M(2,-1) L(0,1) M(6,0)"},
    {0x2F, "solidus", "L(4,-7) M(4,7)"},
    {0x30, "digit zero", "M(1,0) L(2,0) L(1,-1) L(0,-5) L(-1,-1) L(-2,0) L(-1,1) L(0,5) L(1,1) M(0,-2) L(2,-3) M(5,5)"},
    {0x31, "digit one", "M(1,0) L(2,0) M(-1,0) L(0,-7) L(-1,1) M(7,6)"},
    {0x32, "digit two", "M(0,-6) L(1,-1) L(2,0) L(1,1) L(0,2) L(-4,4) L(4,0) M(4,0)"},
    {0x33, "digit three", "M(0,-6) L(1,-1) L(2,0) L(1,1) L(0,1) L(-1,1) L(1,1) L(0,2) L(-1,1) L(-2,0) L(-1,-1) M(1,-3) L(2,0) M(5,4)"},
    {0x34, "digit four", "M(3,0) L(0,-7) L(-3,5) L(4,0) M(4,2)"},
    {0x35, "digit five", "M(4,-7) L(-4,0) L(0,3) L(3,0) L(1,1) L(0,2) L(-1,1) L(-2,0) L(-1,-1) M(8,1)"},
    {0x36, "digit six", "M(4,-6) L(-1,-1) L(-2,0) L(-1,1) L(0,5) L(1,1) L(2,0) L(1,-1) L(0,-2) L(-1,-1) L(-3,0) M(8,4)"},
    {0x37, "digit seven", "M(0,-7) L(4,0) L(0,1) L(-3,3) L(0,3) M(7,0)"},
    {0x38, "digit eight", "M(1,-4) L(-1,-1) L(0,-1) L(1,-1) L(2,0) L(1,1) L(0,1) L(-1,1) L(-2,0) L(-1,1) L(0,2) L(1,1) L(2,0) L(1,-1) L(0,-2) L(-1,-1) M(5,4)"},
    {0x39, "digit nine", "M(0,-1) L(1,1) L(2,0) L(1,-1) L(0,-5) L(-1,-1) L(-2,0) L(-1,1) L(0,2) L(1,1) L(3,0) M(4,3)"},
    {0x3A, "colon", "M(2,-5) L(0,1) M(0,3) L(0,1) M(6,0)"},
    {0x3B, "semicolon", "M(2,-5) L(0,1) M(0,3) L(0,1) L(-1,1) M(7,-1)"},
    {0x3C, "less-than sign", "M(3,-7) L(-3,3) L(3,3) M(5,1)"},
    {0x3D, "equals sign", "M(0,-5) L(4,0) M(0,2) L(-4,0) M(8,3)"},
    {0x3E, "greater-than sign", "M(1,-7) L(3,3) L(-3,3) M(7,1)"},
    {0x3F, "question mark", "M(0,-6) L(1,-1) L(2,0) L(1,1) L(0,1) L(-2,2) L(0,1) M(0,1) L(0,1) M(6,0)"},
    {0x40, "commercial at", "M(4,0) L(-3,0) L(-1,-1) L(0,-5) L(1,-1) L(2,0) L(1,1) L(0,4) L(-2,0) L(0,-3) L(2,0) M(4,5)"},
    {0x41, "A", "L(0,-6) L(1,-1) L(2,0) L(1,1) L(0,6) M(0,-3) L(-4,0) M(8,3)"},
    {0x42, "B", "L(0,-7) L(3,0) L(1,1) L(0,1) L(-1,1) L(1,1) L(0,2) L(-1,1) L(-3,0) M(0,-4) L(3,0) M(5,4)"},
    {0x43, "C", "M(4,-6) L(-1,-1) L(-2,0) L(-1,1) L(0,5) L(1,1) L(2,0) L(1,-1) M(4,1)"},
    {0x44, "D", "L(0,-7) L(3,0) L(1,1) L(0,5) L(-1,1) L(-3,0) M(8,0)"},
    {0x45, "E", "M(4,-7) L(-4,0) L(0,7) L(4,0) M(-4,-4) L(3,0) M(5,4)"},
    {0x46, "F", "M(4,-7) L(-4,0) L(0,7) M(0,-4) L(3,0) M(5,4)"},
    {0x47, "G", "M(4,-6) L(-1,-1) L(-2,0) L(-1,1) L(0,5) L(1,1) L(2,0) L(1,-1) L(0,-2) L(-2,0) M(6,3)"},
    {0x48, "H", "M(0,-7) L(0,7) M(0,-4) L(4,0) M(0,-3) L(0,7) M(4,0)"},
    {0x49, "I", "M(1,-7) L(2,0) M(-1,0) L(0,7) M(-1,0) L(2,0) M(5,0)"},
    {0x4A, "J", "M(2,-7) L(2,0) L(0,6) L(-1,1) L(-2,0) L(-1,-1) L(0,-1) M(8,2)"},
    {0x4B, "K", "M(0,-7) L(0,7) M(4,-7) L(-4,4) M(1,-1) L(3,4) M(4,0)"},
    {0x4C, "L", "M(0,-7) L(0,7) L(4,0) M(4,0)"},
    {0x4D, "M", "L(0,-7) L(2,2) L(2,-2) L(0,7) M(4,0)"},
    {0x4E, "N", "L(0,-7) L(4,7) L(0,-7) M(4,7)"},
    {0x4F, "O", "M(1,0) L(2,0) L(1,-1) L(0,-5) L(-1,-1) L(-2,0) L(-1,1) L(0,5) L(1,1) M(7,0)"},
    {0x50, "P", "L(0,-7) L(3,0) L(1,1) L(0,2) L(-1,1) L(-3,0) M(8,3)"},
    {0x51, "Q", "M(1,0) L(2,0) L(1,-1) L(0,-5) L(-1,-1) L(-2,0) L(-1,1) L(0,5) L(1,1) M(1,-2) L(2,2) M(4,0)"},
    {0x52, "R", "L(0,-7) L(3,0) L(1,1) L(0,2) L(-1,1) L(-3,0) M(2,0) L(2,3) M(4,0)"},
    {0x53, "S", "M(4,-6) L(-1,-1) L(-2,0) L(-1,1) L(0,1) L(1,1) L(2,0) L(1,1) L(0,2) L(-1,1) L(-2,0) L(-1,-1) M(8,1)"},
    {0x54, "T", "M(0,-7) L(4,0) M(-2,0) L(0,7) M(6,0)"},
    {0x55, "U", "M(0,-7) L(0,6) L(1,1) L(2,0) L(1,-1) L(0,-6) M(4,7)"},
    {0x56, "V", "M(0,-7) L(0,4) L(2,3) L(2,-3) L(0,-4) M(4,7)"},
    {0x57, "W", "M(0,-7) L(0,7) L(2,-2) L(2,2) L(0,-7) M(4,7)"},
    {0x58, "X", "M(0,-7) L(4,7) M(-4,0) L(4,-7) M(4,7)"},
    {0x59, "Y", "M(0,-7) L(0,1) L(2,2) L(2,-2) L(0,-1) M(-2,3) L(0,4) M(6,0)"},
    {0x5A, "Z", "M(0,-7) L(4,0) L(0,1) L(-4,5) L(0,1) L(4,0) M(4,0)"},
    {0x5B, "left square bracket", "M(3,-7) L(-2,0) L(0,7) L(2,0) M(5,0)"},
    {0x5C, "reverse solidus", "M(0,-7) L(4,7) M(4,0)"},
    {0x5D, "right square bracket", "M(1,-7) L(2,0) L(0,7) L(-2,0) M(7,0)"},
    {0x5E, "circumflex accent", "M(0,-5) L(2,-2) L(2,2) M(4,5)"},
    {0x5F, "low line", "M(0,1) L(8,0) M(0,-1)"},
    {0x60, "grave accent", "M(1,-7) L(2,2) M(5,5)"},
    {0x61, "a", "M(1,-4) L(2,0) L(1,1) L(0,3) L(-3,0) L(-1,-1) L(1,-1) L(3,0) M(4,2)"},
    {0x62, "b", "M(0,-7) L(0,7) L(3,0) L(1,-1) L(0,-2) L(-1,-1) L(-3,0) M(8,4)"},
    {0x63, "c", "M(4,-4) L(-3,0) L(-1,1) L(0,2) L(1,1) L(3,0) M(4,0)"},
    {0x64, "d", "M(4,-7) L(0,7) L(-3,0) L(-1,-1) L(0,-2) L(1,-1) L(3,0) M(4,4)"},
    {0x65, "e", "M(0,-2) L(4,0) L(0,-1) L(-1,-1) L(-2,0) L(-1,1) L(0,2) L(1,1) L(3,0) M(4,0)"},
    {0x66, "f", "M(4,-6) L(-1,-1) L(-1,0) L(-1,1) L(0,6) M(-1,-4) L(3,0) M(5,4)"},
    {0x67, "g", "M(1,2) L(2,0) L(1,-1) L(0,-5) L(-3,0) L(-1,1) L(0,2) L(1,1) L(3,0) M(4,0)"},
    {0x68, "h", "M(0,-7) L(0,7) M(0,-3) L(1,-1) L(2,0) L(1,1) L(0,3) M(4,0)"},
    {0x69, "i", "M(1,-4) L(1,0) L(0,4) M(0,-6) L(0,-1) M(6,7)"},
    {0x6A, "j", "M(2,-4) L(1,0) L(0,5) L(-1,1) L(-1,0) L(-1,-1) M(3,-7) L(0,-1) M(5,7)"},
    {0x6B, "k", "M(0,-7) L(0,7) M(3,-4) L(-3,3) M(1,-1) L(2,2) M(5,0)"},
    {0x6C, "l", "M(1,-7) L(1,0) L(0,6) L(1,1) M(5,0)"},
    {0x6D, "m", "L(0,-4) L(3,0) L(1,1) L(0,3) M(-2,-4) L(0,4) M(6,0)"},
    {0x6E, "n", "M(0,-4) L(0,4) M(0,-3) L(1,-1) L(2,0) L(1,1) L(0,3) M(4,0)"},
    {0x6F, "o", "M(1,0) L(2,0) L(1,-1) L(0,-2) L(-1,-1) L(-2,0) L(-1,1) L(0,2) L(1,1) M(7,0)"},
    {0x70, "p", "M(0,2) L(0,-6) L(3,0) L(1,1) L(0,2) L(-1,1) L(-3,0) M(8,0)"},
    {0x71, "q", "M(4,2) L(0,-6) L(-3,0) L(-1,1) L(0,2) L(1,1) L(3,0) M(4,0)"},
    {0x72, "r", "M(0,-4) L(0,4) M(0,-3) L(1,-1) L(2,0) L(1,1) M(4,3)"},
    {0x73, "s", "M(4,-4) L(-3,0) L(-1,1) L(1,1) L(2,0) L(1,1) L(-1,1) L(-3,0) M(8,0)"},
    {0x74, "t", "M(1,-6) L(0,5) L(1,1) L(2,0) M(-4,-4) L(3,0) M(5,4)"},
    {0x75, "u", "M(0,-4) L(0,3) L(1,1) L(2,0) L(1,-1) M(0,-3) L(0,4) M(4,0)"},
    {0x76, "v", "M(0,-4) L(2,4) L(2,-4) M(4,4)"},
    {0x77, "w", "M(0,-4) L(0,4) L(2,-2) L(2,2) L(0,-4) M(4,4)"},
    {0x78, "x", "M(0,-4) L(4,4) M(-4,0) L(4,-4) M(4,4)"},
    {0x79, "y", "M(0,-4) L(0,3) L(1,1) L(3,0) M(0,-4) L(0,5) L(-1,1) L(-2,0) M(7,-2)"},
    {0x7A, "z", "M(0,-4) L(4,0) L(-4,4) L(4,0) M(4,0)"},
    {0x7B, "left curly bracket", "M(3,-7) L(-1,0) L(-1,1) L(0,1) L(-1,1) L(1,1) L(0,2) L(1,1) L(1,0) M(5,0)"},
    {0x7C, "vertical line", "M(2,-7) L(0,8) M(6,-1)"},
    {0x7D, "right curly bracket", "M(1,-7) L(1,0) L(1,1) L(0,1) L(1,1) L(-1,1) L(0,2) L(-1,1) L(-1,0) M(7,0)"},
    {0x7E, "tilde", "M(0,-4) L(1,-1) L(1,1) L(1,1) L(1,-1) M(4,4)"},
    {0x7F, "block", "L(6,0) L(0,-7) L(-6,0) L(0,6) L(5,0) L(0,-5) L(-4,0) L(0,4) L(3,0) L(0,-3) L(-2,0) L(0,2) L(1,0) L(0,-1) M(5,4)"},
    {0x80, "C cedilla", "M(4,-6) L(-1,-1) L(-2,0) L(-1,1) L(0,5) L(1,1) L(2,0) L(1,-1) M(-2,1) L(0,1) L(-1,1) M(7,-2)"},
    {0x81, "u diaeresis", "M(0,-4) L(0,3) L(1,1) L(2,0) L(1,-1) M(0,-3) L(0,4) M(-3,-7) L(0,1) M(2,-1) L(0,1) M(5,6)"},
    {0x82, "e acute", "M(0,-2) L(4,0) L(0,-1) L(-1,-1) L(-2,0) L(-1,1) L(0,2) L(1,1) L(3,0) M(-2,-6) L(1,-1) M(5,7)"},
    {0x83, "a circumflex", "M(1,-4) L(2,0) L(1,1) L(0,3) L(-3,0) L(-1,-1) L(1,-1) L(3,0) M(-3,-4) L(1,-1) L(1,1) M(5,6)"},
    {0x84, "a diaeresis", "M(1,-4) L(2,0) L(1,1) L(0,3) L(-3,0) L(-1,-1) L(1,-1) L(3,0) M(-3,-5) L(0,1) M(2,-1) L(0,1) M(5,6)"},
    {0x85, "a grave", "M(1,-4) L(2,0) L(1,1) L(0,3) L(-3,0) L(-1,-1) L(1,-1) L(3,0) M(-3,-5) L(1,1) M(6,6)"},
    {0x86, "a ring", "M(1,-4) L(2,0) L(1,1) L(0,3) L(-3,0) L(-1,-1) L(1,-1) L(3,0) M(-2,-3) L(1,-1) L(-1,-1) L(-1,1) L(1,1) M(6,5)"},
    {0x87, "c cedilla", "M(4,-4) L(-3,0) L(-1,1) L(0,2) L(1,1) L(3,0) M(-2,0) L(0,1) L(-1,1) M(7,-2)"},
    {0x88, "e circumflex", "M(0,-2) L(4,0) L(0,-1) L(-1,-1) L(-2,0) L(-1,1) L(0,2) L(1,1) L(3,0) M(-3,-6) L(1,-1) L(1,1) M(5,6)"},
    {0x89, "e diaeresis", "M(0,-2) L(4,0) L(0,-1) L(-1,-1) L(-2,0) L(-1,1) L(0,2) L(1,1) L(3,0) M(-3,-7) L(0,1) M(2,-1) L(0,1) M(5,6)"},
    {0x8A, "e grave", "M(0,-2) L(4,0) L(0,-1) L(-1,-1) L(-2,0) L(-1,1) L(0,2) L(1,1) L(3,0) M(-3,-7) L(1,1) M(6,6)"},
    {0x8B, "i diaeresis", "M(1,-4) L(1,0) L(0,4) M(-1,-7) L(0,1) M(2,-1) L(0,1) M(5,6)"},
    {0x8C, "i circumflex", "M(1,-4) L(1,0) L(0,4) M(-1,-6) L(1,-1) L(1,1) M(5,6)"},
    {0x8D, "i grave", "M(1,-4) L(1,0) L(0,4) M(-1,-7) L(1,1) M(6,6)"},
    {0x8E, "A diaeresis", "L(0,-4) L(1,-1) L(2,0) L(1,1) L(0,4) M(0,-2) L(-4,0) M(1,-5) L(0,1) M(2,-1) L(0,1) M(5,6)"},
    {0x8F, "A ring", "L(0,-4) L(1,-1) L(2,0) L(1,1) L(0,4) M(0,-2) L(-4,0) M(2,-3) L(1,-1) L(-1,-1) L(-1,1) L(1,1) M(6,5)"},
    {0x90, "E acute", "M(4,-5) L(-4,0) L(0,5) L(4,0) M(-4,-3) L(3,0) M(-1,-3) L(1,-1) M(5,7)"},
    {0x91, "ae", "M(0,-4) L(2,0) L(0,4) L(-1,0) L(-1,-1) L(1,-1) L(3,0) L(0,-1) L(-1,-1) L(-1,0) M(0,4) L(2,0) M(4,0)"},
    {0x92, "AE", "L(0,-6) L(1,-1) L(3,0) M(-2,0) L(0,7) L(2,0) M(-4,-4) L(3,0) M(5,4)"},
    {0x93, "o circumflex", "M(1,0) L(2,0) L(1,-1) L(0,-2) L(-1,-1) L(-2,0) L(-1,1) L(0,2) L(1,1) M(0,-6) L(1,-1) L(1,1) M(5,6)"},
    {0x94, "o diaeresis", "M(1,0) L(2,0) L(1,-1) L(0,-2) L(-1,-1) L(-2,0) L(-1,1) L(0,2) L(1,1) M(0,-7) L(0,1) M(2,-1) L(0,1) M(5,6)"},
    {0x95, "o grave", "M(1,0) L(2,0) L(1,-1) L(0,-2) L(-1,-1) L(-2,0) L(-1,1) L(0,2) L(1,1) M(0,-7) L(1,1) M(6,6)"},
    {0x96, "u circumflex", "M(0,-4) L(0,3) L(1,1) L(2,0) L(1,-1) M(0,-3) L(0,4) M(-3,-6) L(1,-1) L(1,1) M(5,6)"},
    {0x97, "u grave", "M(0,-4) L(0,3) L(1,1) L(2,0) L(1,-1) M(0,-3) L(0,4) M(-3,-7) L(1,1) M(6,6)"},
    {0x98, "y diaeresis", "M(0,-4) L(0,3) L(1,1) L(3,0) M(0,-4) L(0,5) L(-1,1) L(-2,0) M(0,-9) L(0,1) M(2,-1) L(0,1) M(5,6)"},
    {0x99, "O diaeresis", "M(1,0) L(2,0) L(1,-1) L(0,-3) L(-1,-1) L(-2,0) L(-1,1) L(0,3) L(1,1) M(0,-7) L(0,1) M(2,-1) L(0,1) M(5,6)"},
    {0x9A, "U diaeresis", "M(0,-5) L(0,4) L(1,1) L(2,0) L(1,-1) L(0,-4) M(-3,-2) L(0,1) M(2,-1) L(0,1) M(5,6)"},
    {0x9B, "cent sign", "M(4,-4) L(-3,0) L(-1,1) L(0,2) L(1,1) L(3,0) M(-2,-5) L(0,6) M(6,-1)"},
    {0x9C, "pound sign", "M(4,-6) L(-1,-1) L(-1,0) L(-1,1) L(0,5) L(-1,1) L(4,0) M(-4,-4) L(3,0) M(5,4)"},
    {0x9D, "yen sign", "M(0,-7) L(2,3) L(2,-3) M(-2,3) L(0,4) M(-2,-3) L(4,0) M(0,2) L(-4,0) M(8,1)"},
    {0x9E, "peseta sign", "L(0,-7) L(2,0) L(1,1) L(0,1) L(-1,1) L(-2,0) M(3,0) L(0,4) L(1,0) M(-2,-2) L(2,0) M(4,2)"},
    {0x9F, "f with hook", "M(0,2) L(1,0) L(1,-1) L(0,-7) L(1,-1) L(1,0) M(-3,3) L(2,0) M(5,4)"},
    {0xA0, "a acute", "M(1,-4) L(2,0) L(1,1) L(0,3) L(-3,0) L(-1,-1) L(1,-1) L(3,0) M(-2,-4) L(1,-1) M(5,7)"},
    {0xA1, "i acute", "M(1,-4) L(1,0) L(0,4) M(0,-6) L(1,-1) M(5,7)"},
    {0xA2, "o acute", "M(1,0) L(2,0) L(1,-1) L(0,-2) L(-1,-1) L(-2,0) L(-1,1) L(0,2) L(1,1) M(1,-6) L(1,-1) M(5,7)"},
    {0xA3, "u acute", "M(0,-4) L(0,3) L(1,1) L(2,0) L(1,-1) M(0,-3) L(0,4) M(-2,-6) L(1,-1) M(5,7)"},
    {0xA4, "n tilde", "M(0,-4) L(0,4) M(0,-3) L(1,-1) L(2,0) L(1,1) L(0,3) M(-4,-6) L(1,-1) L(2,1) L(1,-1) M(4,7)"},
    {0xA5, "N tilde", "L(0,-5) L(4,5) L(0,-5) M(-4,-1) L(1,-1) L(2,1) L(1,-1) M(4,7)"},
    {0xA6, "feminine ordinal indicator", "M(1,-7) L(2,0) L(0,3) L(-2,0) L(0,-1) L(2,0) M(-2,3) L(2,0) M(5,2)"},
    {0xA7, "masculine ordinal indicator", "M(1,-7) L(2,0) L(0,3) L(-2,0) L(0,-3) M(0,5) L(2,0) M(5,2)"},
    {0xA8, "inverted question mark", "M(4,-1) L(-1,1) L(-2,0) L(-1,-1) L(0,-1) L(2,-2) L(0,-1) M(0,-1) L(0,-1) M(6,7)"},
    {0xA9, "reversed not sign", "M(0,-2) L(0,-2) L(4,0) M(4,4)"},
    {0xAA, "not sign", "M(0,-4) L(4,0) L(0,2) M(4,2)"},
    {0xAB, "one half", "M(0,-6) L(1,-1) L(0,3) M(3,-3) L(-4,7) M(2,-3) L(2,0) L(0,1) L(-2,2) L(2,0) M(4,0)"},
    {0xAC, "one quarter", "M(0,-6) L(1,-1) L(0,3) M(3,-3) L(-4,7) M(4,0) L(0,-3) L(-2,2) L(2,0) M(4,1)"},
    {0xAD, "inverted exclamation mark", "M(2,-5) L(0,1) M(0,1) L(0,5) M(6,-2)"},
    {0xAE, "left guillemet", "M(2,-5) L(-2,2) L(2,2) M(2,-4) L(-2,2) L(2,2) M(4,1)"},
    {0xAF, "right guillemet", "M(0,-5) L(2,2) L(-2,2) M(2,-4) L(2,2) L(-2,2) M(6,1)"},
    {0xB0, "light shade", "M(0,-8) L(1,-1) M(-1,5) L(5,-5) M(-5,9) L(8,-8) M(-5,9) L(5,-5) M(-1,5) L(1,-1)"},
    {0xB1, "medium shade", "M(0,-8) L(1,-1) M(-1,3) L(3,-3) M(-3,5) L(5,-5) M(-5,7) L(7,-7) M(-7,9) L(8,-8) M(-7,9) L(7,-7) M(-5,7) L(5,-5) M(-3,5) L(3,-3) M(-1,3) L(1,-1)"},
    {0xB2, "dark shade", "M(0,-8) L(1,-1) M(-1,3) L(3,-3) M(-3,5) L(5,-5) M(-5,7) L(7,-7) M(-7,9) L(8,-8) M(-7,9) L(7,-7) M(-5,7) L(5,-5) M(-3,5) L(3,-3) M(-1,3) L(1,-1) M(-8,-1) L(2,2) M(-2,-6) L(6,6) M(-6,-10) L(8,8) M(-4,-8) L(4,4) M(0,5)"},
    {0xB3, "box vertical", "M(4,1) L(0,-10) M(4,9)"},
    {0xB4, "box vertical and left", "M(0,-4) L(4,0) M(0,5) L(0,-10) M(4,9)"},
    {0xB5, "box vertical single and left double", "M(4,-9) L(0,10) M(-4,-6) L(4,0) M(0,2) L(-4,0) M(8,3)"},
    {0xB6, "box vertical double and left single", "M(3,-9) L(0,10) M(2,0) L(0,-10) M(-5,5) L(3,0) M(5,4)"},
    {0xB7, "box down double and left single", "M(0,-4) L(5,0) L(0,5) M(-2,0) L(0,-5) M(5,4)"},
    {0xB8, "box down single and left double", "M(0,-5) L(4,0) L(0,6) M(-4,-4) L(4,0) M(4,3)"},
    {0xB9, "box double vertical and left", "M(5,1) L(0,-10) M(-5,4) L(3,0) L(0,-4) M(-3,6) L(3,0) L(0,4) M(5,-1)"},
    {0xBA, "box double vertical", "M(3,-9) L(0,10) M(2,0) L(0,-10) M(3,9)"},
    {0xBB, "box double down and left", "M(0,-3) L(3,0) L(0,4) M(-3,-6) L(5,0) L(0,6) M(3,-1)"},
    {0xBC, "box double up and left", "M(0,-5) L(3,0) L(0,-4) M(-3,6) L(5,0) L(0,-6) M(3,9)"},
    {0xBD, "box up double and left single", "M(0,-4) L(5,0) L(0,-5) M(-2,0) L(0,5) M(5,4)"},
    {0xBE, "box up single and left double", "M(0,-3) L(4,0) L(0,-6) M(-4,4) L(4,0) M(4,5)"},
    {0xBF, "box down and left", "M(0,-4) L(4,0) M(0,5) L(0,-5) M(4,4)"},
    {0xC0, "box up and right", "M(4,-4) L(4,0) M(-4,0) L(0,-5) M(4,9)"},
    {0xC1, "box up and horizontal", "M(0,-4) L(8,0) M(-4,0) L(0,-5) M(4,9)"},
    {0xC2, "box down and horizontal", "M(0,-4) L(8,0) M(-4,5) L(0,-5) M(4,4)"},
    {0xC3, "box vertical and right", "M(4,-4) L(4,0) M(-4,5) L(0,-10) M(4,9)"},
    {0xC4, "box horizontal", "M(0,-4) L(8,0) M(0,4)"},
    {0xC5, "box vertical and horizontal", "M(0,-4) L(8,0) M(-4,5) L(0,-10) M(4,9)"},
    {0xC6, "box vertical single and right double", "M(4,-9) L(0,10) M(0,-6) L(4,0) M(0,2) L(-4,0) M(4,3)"},
    {0xC7, "box vertical double and right single", "M(3,-9) L(0,10) M(2,0) L(0,-10) M(0,5) L(3,0) M(0,4)"},
    {0xC8, "box double up and right", "M(8,-5) L(-3,0) L(0,-4) M(3,6) L(-5,0) L(0,-6) M(5,9)"},
    {0xC9, "box double down and right", "M(8,-3) L(-3,0) L(0,4) M(3,-6) L(-5,0) L(0,6) M(5,-1)"},
    {0xCA, "box double up and horizontal", "M(8,-3) L(-8,0) M(0,-2) L(3,0) L(0,-4) M(5,4) L(-3,0) L(0,-4) M(3,9)"},
    {0xCB, "box double down and horizontal", "M(0,-5) L(8,0) M(-8,2) L(3,0) L(0,4) M(5,-4) L(-3,0) L(0,4) M(3,-1)"},
    {0xCC, "box double vertical and right", "M(3,-9) L(0,10) M(5,-6) L(-3,0) L(0,-4) M(3,6) L(-3,0) L(0,4) M(3,-1)"},
    {0xCD, "box double horizontal", "M(0,-5) L(8,0) M(0,2) L(-8,0) M(8,3)"},
    {0xCE, "box double vertical and horizontal", "M(0,-5) L(3,0) L(0,-4) M(-3,6) L(3,0) L(0,4) M(5,-6) L(-3,0) L(0,-4) M(3,6) L(-3,0) L(0,4) M(3,-1)"},
    {0xCF, "box up single and horizontal double", "M(0,-5) L(8,0) M(0,2) L(-8,0) M(4,-2) L(0,-4) M(4,9)"},
    {0xD0, "box up double and horizontal single", "M(0,-4) L(8,0) M(-5,0) L(0,-5) M(2,0) L(0,5) M(3,4)"},
    {0xD1, "box down single and horizontal double", "M(0,-5) L(8,0) M(0,2) L(-8,0) M(4,0) L(0,4) M(4,-1)"},
    {0xD2, "box down double and horizontal single", "M(0,-4) L(8,0) M(-5,0) L(0,5) M(2,0) L(0,-5) M(3,4)"},
    {0xD3, "box up double and right single", "M(8,-4) L(-5,0) L(0,-5) M(2,0) L(0,5) M(3,4)"},
    {0xD4, "box up single and right double", "M(8,-3) L(-4,0) L(0,-6) M(4,4) L(-4,0) M(4,5)"},
    {0xD5, "box down single and right double", "M(8,-5) L(-4,0) L(0,6) M(4,-4) L(-4,0) M(4,3)"},
    {0xD6, "box down double and right single", "M(8,-4) L(-5,0) L(0,5) M(2,0) L(0,-5) M(3,4)"},
    {0xD7, "box vertical double and horizontal single", "M(3,-9) L(0,10) M(2,0) L(0,-10) M(-5,5) L(8,0) M(0,4)"},
    {0xD8, "box vertical single and horizontal double", "M(0,-5) L(8,0) M(0,2) L(-8,0) M(4,-6) L(0,10) M(4,-1)"},
    {0xD9, "box up and left", "M(0,-4) L(4,0) L(0,-5) M(4,9)"},
    {0xDA, "box down and right", "M(4,-4) L(4,0) M(-4,5) L(0,-5) M(4,4)"},
    {0xDB, "full block", "M(0,1) L(8,0) L(0,-1) L(-8,0) L(0,-1) L(8,0) L(0,-1) L(-8,0) L(0,-1) L(8,0) L(0,-1) L(-8,0) L(0,-1) L(8,0) L(0,-1) L(-8,0) L(0,-1) L(8,0) L(0,-1) L(-8,0) L(0,-1) L(8,0) M(0,9)"},
    {0xDC, "lower half block", "M(0,1) L(8,0) L(0,-1) L(-8,0) L(0,-1) L(8,0) L(0,-1) L(-8,0) L(0,-1) L(8,0) L(0,-1) L(-8,0) M(8,4)"},
    {0xDD, "left half block", "M(0,1) L(4,0) L(0,-1) L(-4,0) L(0,-1) L(4,0) L(0,-1) L(-4,0) L(0,-1) L(4,0) L(0,-1) L(-4,0) L(0,-1) L(4,0) L(0,-1) L(-4,0) L(0,-1) L(4,0) L(0,-1) L(-4,0) L(0,-1) L(4,0) M(4,9)"},
    {0xDE, "right half block", "M(4,1) L(4,0) L(0,-1) L(-4,0) L(0,-1) L(4,0) L(0,-1) L(-4,0) L(0,-1) L(4,0) L(0,-1) L(-4,0) L(0,-1) L(4,0) L(0,-1) L(-4,0) L(0,-1) L(4,0) L(0,-1) L(-4,0) L(0,-1) L(4,0) M(0,9)"},
    {0xDF, "upper half block", "M(0,-5) L(8,0) L(0,-1) L(-8,0) L(0,-1) L(8,0) L(0,-1) L(-8,0) L(0,-1) L(8,0) M(0,9)"},
    {0xE0, "alpha", "M(4,0) L(-1,-1) L(0,-2) L(1,-1) M(-1,1) L(-1,-1) L(-1,0) L(-1,1) L(0,2) L(1,1) L(1,0) L(1,-1) M(5,1)"},
    {0xE1, "sharp s", "M(0,2) L(0,-8) L(1,-1) L(2,0) L(1,1) L(0,1) L(-1,1) L(1,1) L(0,2) L(-1,1) L(-2,0) M(7,0)"},
    {0xE2, "Gamma", "L(0,-7) L(4,0) L(0,1) M(4,6)"},
    {0xE3, "pi", "M(0,-4) L(4,0) M(-3,0) L(0,4) M(2,-4) L(0,4) M(5,0)"},
    {0xE4, "Sigma", "M(4,-6) L(0,-1) L(-4,0) L(3,3) L(-3,3) L(0,1) L(4,0) L(0,-1) M(4,1)"},
    {0xE5, "sigma", "M(4,-4) L(-3,0) L(-1,1) L(0,2) L(1,1) L(1,0) L(1,-1) L(0,-2) L(-1,-1) M(6,4)"},
    {0xE6, "micro sign", "M(0,2) L(0,-6) M(0,3) L(1,1) L(2,0) L(1,-1) M(0,-3) L(0,4) M(4,0)"},
    {0xE7, "tau", "M(0,-3) L(1,-1) L(3,0) M(-2,0) L(0,3) L(1,1) M(5,0)"},
    {0xE8, "Phi", "M(1,-5) L(2,0) L(1,1) L(0,1) L(-1,1) L(-2,0) L(-1,-1) L(0,-1) L(1,-1) M(1,-2) L(0,7) M(6,0)"},
    {0xE9, "Theta", "M(1,0) L(2,0) L(1,-1) L(0,-5) L(-1,-1) L(-2,0) L(-1,1) L(0,5) L(1,1) M(0,-4) L(2,0) M(5,4)"},
    {0xEA, "Omega", "L(1,0) L(0,-1) L(-1,-1) L(0,-4) L(1,-1) L(2,0) L(1,1) L(0,4) L(-1,1) L(0,1) L(1,0) M(4,0)"},
    {0xEB, "delta", "M(4,-7) L(-3,0) L(0,1) L(2,2) L(1,1) L(0,2) L(-1,1) L(-2,0) L(-1,-1) L(0,-2) L(1,-1) L(2,0) M(5,4)"},
    {0xEC, "infinity", "M(2,-3) L(-1,1) L(-1,-1) L(1,-1) L(1,1) L(1,1) L(1,-1) L(-1,-1) L(-1,1) M(6,3)"},
    {0xED, "phi", "M(1,0) L(2,0) L(1,-1) L(0,-2) L(-1,-1) L(-2,0) L(-1,1) L(0,2) L(1,1) M(1,-6) L(0,8) M(6,-2)"},
    {0xEE, "epsilon", "M(4,-4) L(-3,0) L(-1,1) L(1,1) L(-1,1) L(1,1) L(3,0) M(-3,-2) L(2,0) M(5,2)"},
    {0xEF, "intersection", "L(0,-5) L(1,-1) L(2,0) L(1,1) L(0,5) M(4,0)"},
    {0xF0, "identical to", "M(0,-6) L(4,0) M(0,2) L(-4,0) M(0,2) L(4,0) M(4,2)"},
    {0xF1, "plus-minus sign", "M(2,-6) L(0,4) M(-2,-2) L(4,0) M(0,4) L(-4,0) M(8,0)"},
    {0xF2, "greater-than or equal to", "M(0,-7) L(4,2) L(-4,2) M(0,2) L(4,0) M(4,1)"},
    {0xF3, "less-than or equal to", "M(4,-7) L(-4,2) L(4,2) M(0,2) L(-4,0) M(8,1)"},
    {0xF4, "top half integral", "M(2,1) L(0,-7) L(1,-1) L(1,1) M(4,6)"},
    {0xF5, "bottom half integral", "M(2,-9) L(0,9) L(-1,1) L(-1,-1) M(8,0)"},
    {0xF6, "division sign", "M(2,-7) L(0,1) M(-2,2) L(4,0) M(-2,2) L(0,1) M(6,1)"},
    {0xF7, "almost equal to", "M(0,-5) L(1,-1) L(1,1) L(1,1) L(1,-1) M(0,3) L(-1,1) L(-1,-1) L(-1,-1) L(-1,1) M(8,2)"},
    {0xF8, "degree sign", "M(1,-7) L(2,0) L(0,2) L(-2,0) L(0,-2) M(7,7)"},
    {0xF9, "bullet operator", "M(1,-4) L(1,0) L(0,1) L(-1,0) L(0,-1) M(7,4)"},
    {0xFA, "middle dot", "M(2,-4) L(0,1) M(6,3)"},
    {0xFB, "square root", "M(0,-3) L(1,0) L(1,3) L(1,-7) L(1,0) M(4,7)"},
    {0xFC, "superscript n", "M(1,-7) L(0,3) M(0,-2) L(1,-1) L(1,1) L(0,2) M(5,4)"},
    {0xFD, "superscript two", "M(1,-6) L(1,-1) L(1,0) L(1,1) L(-3,3) L(3,0) M(4,3)"},
    {0xFE, "black square", "M(0,-1) L(4,0) L(0,-4) L(-4,0) L(0,3) L(3,0) L(0,-2) L(-2,0) L(0,1) L(1,0) M(6,3)"},
    {0xFF, "non-breaking space", SPACE_GLYPH},
};

// After the ESC_SYMBOL escape: the markers drawn larger (12 units where those are 8, 8 where
// those are 6) and five signs of their own.
constexpr GlyphSource SYMBOL_GLYPH_SOURCE[] = {
    {0x00, "triangle, tip right, large", "L(12,0) L(-12,-6) L(0,6)"},
    {0x01, "triangle, tip left, large", "L(12,0) L(0,-6) L(-12,6)"},
    {0x02, "open arrow right, large", "L(12,-4) L(-12,-4) M(0,4) L(12,0)"},
    {0x03, "open arrow left, large", "M(12,0) L(-12,-4) L(12,-4) M(0,4) L(-12,0)"},
    {0x04, "open arrows left and right, large", "M(12,0) L(-12,-4) L(12,-4) M(2,0) L(12,4) L(-12,4) M(12,-4) L(-26,0)"},
    {0x05, "chevron right, large", "L(12,-4) L(-12,-4)"},
    {0x06, "chevron left, large", "M(12,0) L(-12,-4) L(12,-4)"},
    {0x07, "cross, large", "L(8,-8) M(-8,0) L(8,8)"},
    {0x08, "arch, large", "L(0,-6) L(2,-2) L(2,0) L(2,2) L(0,6)"},
    {0x09, "triangle pointing down, large", "M(0,-8) L(8,0) L(-4,8) L(-4,-8)"},
    {0x0A, "triangle pointing right, large", "L(0,-8) L(8,4) L(-8,4)"},
    {0x0B, "triangle pointing left, large", "M(0,-4) L(8,-4) L(0,8) L(-8,-4)"},
    {0x0C, "diamond on a base line, crossed, large", "L(8,0) M(-4,0) L(-4,-4) L(4,-4) L(4,4) L(-4,4) M(-4,-4) L(8,0)"},
    {0x0D, "diamond under a top line, crossed, large", "M(0,-8) L(8,0) M(-4,8) L(-4,-4) L(4,-4) L(4,4) L(-4,4) M(-4,-4) L(8,0)"},
    {0x0E, "diamond, large", "M(4,0) L(-4,-4) L(4,-4) L(4,4) L(-4,4)"},
    {0x0F, "diamond under a top line, large", "M(0,-8) L(8,0) M(-4,8) L(-4,-4) L(4,-4) L(4,4) L(-4,4)"},
    {0x10, "diamond on a base line, large", "L(8,0) M(-4,0) L(-4,-4) L(4,-4) L(4,4) L(-4,4)"},
    {0x11, "bracket, open below, large", "M(0,-8) L(8,0) L(0,8)"},
    {0x12, "linked corners, large", "L(12,0) L(0,-8) M(-8,8) L(0,-8) L(12,0)"},
    {0x13, "square pulse, large", "L(8,0) L(0,-8) L(8,0) L(0,8) L(8,0)"},
    {0x14, "arrow right, large", "L(12,0) L(-6,-2) L(0,4) L(6,-2)"},
    {0x15, "arrow left, large", "M(12,0) L(-12,0) L(6,-2) L(0,4) L(-6,-2)"},
    {0x16, "less-than or equal to", "M(0,-1) L(4,0) M(0,-1) L(-4,-2) L(4,-2)"},
    {0x17, "greater-than or equal to", "M(0,-1) L(4,0) M(-4,-1) L(4,-2) L(-4,-2)"},
    {0x18, "not equal to", "M(0,-2) L(6,0) M(0,-2) L(-6,0) M(5,-2) L(-4,6)"},
    {0x19, "capital sigma", "M(7,-1) L(0,1) L(-7,0) L(3,-3) L(-3,-3) L(7,0) L(0,1)"},
    {0x1A, "pi", "M(2,0) L(0,-6) M(-2,0) L(7,0) L(-2,0) L(0,6)"},
    {0x1B, "blank", SPACE_GLYPH},
    {0x1C, "blank", SPACE_GLYPH},
    {0x1D, "blank", SPACE_GLYPH},
    {0x1E, "blank", SPACE_GLYPH},
    {0x1F, "blank", SPACE_GLYPH},
};
// clang-format on

static_assert(sizeof MAIN_GLYPH_SOURCE / sizeof MAIN_GLYPH_SOURCE[0] == MAIN_GLYPH_COUNT);
// With the order checks below, these make each table cover the codes 0 to its count - 1 exactly
// once, with no gap and no repeat.
static_assert(sizeof SYMBOL_GLYPH_SOURCE / sizeof SYMBOL_GLYPH_SOURCE[0] == SYMBOL_GLYPH_COUNT);

// Returned by the checks when every entry passes and by shared_with when a glyph's list is its
// own; -1 can never be a table position, so it cannot be mistaken for one.
constexpr int NO_GLYPH = -1;

// A table position as an index (the tables are counted in int).
constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Returns the position of the first entry whose code differs from its position. For example, if
// the entry at position 3 held code 0x04, the result is 3, which the static_assert then reports.
template <std::size_t N>
constexpr int first_out_of_order(const GlyphSource (&source)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        if (source[i].code != i) return static_cast<int>(i);
    }
    return NO_GLYPH;
}

// Returns the position of the first entry whose strokes text parse_strokes rejects, so a typo in
// the notation stops the build through the static_asserts below rather than reaching the driver.
template <std::size_t N>
constexpr int first_malformed(const GlyphSource (&source)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        // Only the error is used here; build_font parses the same text again for its words.
        if (parse_strokes(source[i].strokes).error != NotationError::NONE) return static_cast<int>(i);
    }
    return NO_GLYPH;
}

// A failing check names the code of the offending line.
static_assert(first_out_of_order(MAIN_GLYPH_SOURCE) == NO_GLYPH);
static_assert(first_out_of_order(SYMBOL_GLYPH_SOURCE) == NO_GLYPH);
// These checks come before FONT, so when the build succeeds, count_list_words and build_font have
// only been given texts that parse without error.
static_assert(first_malformed(MAIN_GLYPH_SOURCE) == NO_GLYPH);
static_assert(first_malformed(SYMBOL_GLYPH_SOURCE) == NO_GLYPH);

// Compares two NUL-terminated texts at compile time. The loop stops at the first difference or at
// the end of a, and the texts match only if b ends at the same place. "M(8,0)" against "M(8,0)
// L(1,1)" stops at a NUL facing a space, so the result is false.
constexpr bool same_text(const char* a, const char* b) {
    int i = 0;
    while (a[i] != '\0' && a[i] == b[i]) ++i;
    return a[i] == b[i];
}

// All glyphs of both tables in one sequence: main codes first, then the symbols.
constexpr int ALL_GLYPHS = MAIN_GLYPH_COUNT + SYMBOL_GLYPH_COUNT;
// Maps the combined glyph number to its text. Numbers 0 to MAIN_GLYPH_COUNT - 1 are the main codes
// and the rest are symbols, so symbol code 0x16 is glyph MAIN_GLYPH_COUNT + 0x16.
constexpr const char* strokes_of(int glyph) {
    return glyph < MAIN_GLYPH_COUNT ? MAIN_GLYPH_SOURCE[glyph].strokes
                                    : SYMBOL_GLYPH_SOURCE[glyph - MAIN_GLYPH_COUNT].strokes;
}

// The earlier glyph whose list this one shares, or NO_GLYPH when its list is its own.
constexpr int shared_with(int glyph) {
    // Compares text, not parsed words, and scans from 0, so it returns the lowest glyph with the
    // same text; two texts that parse alike but are spelled differently keep separate lists. Every
    // glyph is compared with all earlier ones, a quadratic search that runs only while compiling.
    for (int earlier = 0; earlier < glyph; ++earlier) {
        if (same_text(strokes_of(earlier), strokes_of(glyph))) return earlier;
    }
    return NO_GLYPH;
}

// Sizes the lists array. Each glyph with its own text adds steps + 1 words and a shared glyph adds
// none, which is the same rule build_font follows when it appends, so the two must change
// together.
constexpr int count_list_words() {
    int words = 0;
    for (int glyph = 0; glyph < ALL_GLYPHS; ++glyph) {
        // Of the entries written as SPACE_GLYPH, only main code 0x16, the first of them, adds a
        // list here; the others add nothing.
        if (shared_with(glyph) == NO_GLYPH) words += parse_strokes(strokes_of(glyph)).steps + 1;
    }
    return words;
}

// The cap below keeps LIST_WORDS at most 8192, so every offset fits the 16-bit index entries.
constexpr int LIST_WORDS = count_list_words();
// The index entries are 16-bit; the lists share the driver's one data segment with everything else.
static_assert(LIST_WORDS * sizeof(StrokeWord) <= 8192, "the stroke lists outgrow their share of the data segment");

// index[g] is the position in lists where glyph g's words start, and glyphs with identical text
// hold the same position.
struct StrokeFontTables {
    // Value-initialised with {}, as a constexpr object needs; build_font then writes every word,
    // because count_list_words counts exactly what it appends.
    std::array<StrokeWord, LIST_WORDS> lists{};
    std::array<std::uint16_t, ALL_GLYPHS> index{};  // main codes, then the symbols
};

// Walks the glyphs in number order and appends each new list at next, so the lists lie end to end
// in glyph order with no gaps between them.
constexpr StrokeFontTables build_font() {
    StrokeFontTables font;
    // The first unused position in lists; it ends equal to LIST_WORDS.
    int next = 0;
    for (int glyph = 0; glyph < ALL_GLYPHS; ++glyph) {
        const int owner = shared_with(glyph);
        // A repeat: shared_with only returns a lower number, so the owner's index entry was
        // already set earlier in this loop.
        if (owner != NO_GLYPH) {
            font.index[at(glyph)] = font.index[at(owner)];
            continue;
        }
        // The cast cannot wrap, since next stays below LIST_WORDS, which the size check keeps at
        // most 8192.
        font.index[at(glyph)] = static_cast<std::uint16_t>(next);
        const StrokeList list = parse_strokes(strokes_of(glyph));
        // Copies words[0] through words[steps], that is steps + 1 words, matching
        // count_list_words. With steps = 2, the words land at next, next + 1 and next + 2, and
        // next ends three further on.
        for (int i = 0; i <= list.steps; ++i) font.lists[at(next++)] = list.words[at(i)];
    }
    return font;
}

// constexpr, so the parsing, the sharing search and the packing all run while compiling.
constexpr StrokeFontTables FONT = build_font();

// Copies N consecutive entries of FONT.index starting at `first`. It is called with 0 for the main
// codes and with MAIN_GLYPH_COUNT for the symbols, splitting the combined index back into the two
// exported arrays.
template <std::size_t N>
constexpr std::array<std::uint16_t, N> index_part(int first) {
    std::array<std::uint16_t, N> part{};
    // Stays inside FONT.index because first + N is at most ALL_GLYPHS in both calls.
    for (std::size_t i = 0; i < N; ++i) part[i] = FONT.index[at(first) + i];
    return part;
}

// The packed words that stroke_list addresses; both index arrays hold positions in this one array.
constexpr std::array<StrokeWord, LIST_WORDS> STROKE_LISTS = FONT.lists;

}  // namespace

// Entry c is where the list for main code c starts in STROKE_LISTS, ready to pass to stroke_list.
const std::array<std::uint16_t, MAIN_GLYPH_COUNT> MAIN_GLYPH_INDEX = index_part<MAIN_GLYPH_COUNT>(0);
// Entry c is where the list for symbol code c starts; these offsets address the same STROKE_LISTS
// as the main codes.
const std::array<std::uint16_t, SYMBOL_GLYPH_COUNT> SYMBOL_GLYPH_INDEX =
    index_part<SYMBOL_GLYPH_COUNT>(MAIN_GLYPH_COUNT);
// Exports LIST_WORDS. Every list has at least one word, so every offset in the two index arrays is
// below this count.
const std::uint16_t STROKE_LIST_WORDS = LIST_WORDS;

// std::array's [] does not check its argument, so `offset` must be below STROKE_LIST_WORDS; an
// entry from either index array always is.
const StrokeWord* stroke_list(std::uint16_t offset) { return &STROKE_LISTS[offset]; }

}  // namespace vesadisp
