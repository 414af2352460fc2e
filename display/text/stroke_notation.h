// Stroke words and the notation the stroke font is written in.
//
// A glyph is a list of relative steps of the pen in font units, y growing downwards:
// "M(dx,dy)" moves the pen without drawing, "L(dx,dy)" draws a line by that step. Steps are
// separated by spaces, for example "M(2,0) L(0,-1) M(0,-1) L(0,-5) M(6,7)". Each step becomes one
// 16-bit StrokeWord; a word of 0 ends a list, which is why a move by (0, 0) cannot be written.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace vesadisp {

// Bits 0-7: dx, two's complement. Bits 8-14: dy, 7-bit two's complement (bit 14 the sign).
// Bit 15: the pen is down (a line) rather than up (a move).
using StrokeWord = std::uint16_t;

inline constexpr StrokeWord STROKE_PEN = 0x8000;
inline constexpr StrokeWord STROKE_END = 0x0000;
inline constexpr int STROKE_DX_MIN = -128, STROKE_DX_MAX = 127;
inline constexpr int STROKE_DY_MIN = -64, STROKE_DY_MAX = 63;
// The longest list a glyph may have, its terminating 0 not counted.
inline constexpr int MAX_GLYPH_STEPS = 40;

constexpr StrokeWord stroke_word(bool pen, int dx, int dy) {
    return static_cast<StrokeWord>((pen ? STROKE_PEN : 0u) | ((static_cast<unsigned>(dy) & 0x7Fu) << 8) |
                                   (static_cast<unsigned>(dx) & 0xFFu));
}
constexpr bool stroke_pen(StrokeWord w) { return (w & STROKE_PEN) != 0; }
constexpr std::int16_t stroke_dx(StrokeWord w) { return static_cast<std::int8_t>(w & 0xFFu); }
constexpr std::int16_t stroke_dy(StrokeWord w) {
    const int dy = (w >> 8) & 0x7F;
    return static_cast<std::int16_t>((dy & 0x40) ? dy - 0x80 : dy);
}

enum class NotationError : std::uint8_t {
    NONE,
    NOT_A_STEP,       // neither "M(" nor "L(" where a step should begin
    NOT_A_NUMBER,     // a coordinate is missing or malformed
    BAD_PUNCTUATION,  // the comma or the closing parenthesis is missing
    OUT_OF_RANGE,     // dx outside -128..127 or dy outside -64..63
    ZERO_MOVE,        // M(0,0) would read as the end of the list
    TOO_LONG,         // more than MAX_GLYPH_STEPS steps
    EMPTY,            // no step at all
};

// One glyph's words, ended by STROKE_END, or the first error met.
struct StrokeList {
    std::array<StrokeWord, MAX_GLYPH_STEPS + 1> words{};
    int steps = 0;
    NotationError error = NotationError::NONE;
};

namespace notation_detail {

constexpr bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n'; }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads an optionally negative decimal number at text[i]; false when there is none.
constexpr bool read_number(const char* text, int& i, int& value) {
    const bool negative = text[i] == '-';
    if (negative) ++i;
    if (!is_digit(text[i])) return false;
    value = 0;
    while (is_digit(text[i])) {
        value = value * 10 + (text[i] - '0');
        if (value > 1000) return false;
        ++i;
    }
    if (negative) value = -value;
    return true;
}

}  // namespace notation_detail

constexpr StrokeList parse_strokes(const char* text) {
    using namespace notation_detail;
    StrokeList list;
    int i = 0;
    for (;;) {
        while (is_space(text[i])) ++i;
        if (text[i] == '\0') break;
        const char kind = text[i];
        if ((kind != 'M' && kind != 'L') || text[i + 1] != '(') {
            list.error = NotationError::NOT_A_STEP;
            return list;
        }
        i += 2;
        int dx = 0, dy = 0;
        if (!read_number(text, i, dx)) {
            list.error = NotationError::NOT_A_NUMBER;
            return list;
        }
        if (text[i] != ',') {
            list.error = NotationError::BAD_PUNCTUATION;
            return list;
        }
        ++i;
        if (!read_number(text, i, dy)) {
            list.error = NotationError::NOT_A_NUMBER;
            return list;
        }
        if (text[i] != ')') {
            list.error = NotationError::BAD_PUNCTUATION;
            return list;
        }
        ++i;
        if (dx < STROKE_DX_MIN || dx > STROKE_DX_MAX || dy < STROKE_DY_MIN || dy > STROKE_DY_MAX) {
            list.error = NotationError::OUT_OF_RANGE;
            return list;
        }
        if (kind == 'M' && dx == 0 && dy == 0) {
            list.error = NotationError::ZERO_MOVE;
            return list;
        }
        if (list.steps == MAX_GLYPH_STEPS) {
            list.error = NotationError::TOO_LONG;
            return list;
        }
        list.words[static_cast<std::size_t>(list.steps++)] = stroke_word(kind == 'L', dx, dy);
    }
    if (list.steps == 0) list.error = NotationError::EMPTY;
    return list;
}

}  // namespace vesadisp
