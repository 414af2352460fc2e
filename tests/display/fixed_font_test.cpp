// The font's design rules, checked glyph by glyph, so that a slip in the pixel art shows up.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "display/text/fixed_font.h"

namespace {

using namespace vesadisp;

const FixedGlyph& glyph(unsigned code) { return FIXED_GLYPHS[code - FIXED_FIRST_CODE]; }

std::string hex(unsigned code) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", code);
    return text;
}

bool pixel(unsigned code, int row, int col) { return (glyph(code)[row] & (0x80 >> col)) != 0; }

TEST(FixedFontTest, TheExampleGlyphsAreExact) {
    struct Example {
        unsigned code;
        FixedGlyph bytes;
    };
    const Example examples[] = {
        {0x20, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {0x41, {0x38, 0x44, 0x82, 0x82, 0xFE, 0x82, 0x82, 0x00}},
        {0x5F, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}},
        {0x67, {0x00, 0x00, 0x7C, 0x82, 0x82, 0x7E, 0x02, 0x7C}},
        {0x7F, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
        {0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {0xFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}},
    };
    for (const Example& e : examples) EXPECT_EQ(glyph(e.code), e.bytes) << hex(e.code);
}

// Letters and digits keep column 7 blank, so that neighbours never touch; capitals and digits
// stand on glyph row 6.
TEST(FixedFontTest, LettersAndDigitsStayInsideTheirColumnsAndRows) {
    const std::string narrow = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (const char ch : narrow) {
        const unsigned code = static_cast<unsigned char>(ch);
        for (int row = 0; row < FIXED_GLYPH_ROWS; ++row) EXPECT_FALSE(pixel(code, row, 7)) << ch << " row " << row;
        const bool tall = (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
        if (tall) {
            EXPECT_EQ(glyph(code)[7], 0) << ch << " reaches below row 6";
            EXPECT_NE(glyph(code)[0], 0) << ch << " does not start on row 0";
            EXPECT_NE(glyph(code)[6], 0) << ch << " does not stand on row 6";
        }
    }
}

TEST(FixedFontTest, OnlyGJPQYHaveDescenders) {
    const std::string descenders = "gjpqy";
    for (char ch = 'a'; ch <= 'z'; ++ch) {
        const bool descends = glyph(static_cast<unsigned char>(ch))[7] != 0;
        EXPECT_EQ(descends, descenders.find(ch) != std::string::npos) << ch;
        // Every small letter has its body on rows 2 to 6.
        EXPECT_NE(glyph(static_cast<unsigned char>(ch))[4], 0) << ch;
    }
}

// Code page 437 repeats no shape in this range; the only twins are the two codes drawn as the
// same block.
TEST(FixedFontTest, NoTwoGlyphsAlike) {
    for (unsigned a = 0x20; a <= 0xFF; ++a) {
        for (unsigned b = a + 1; b <= 0xFF; ++b) {
            if (a == 0x7F && b == 0xFF) continue;
            EXPECT_NE(glyph(a), glyph(b)) << hex(a) << " and " << hex(b);
        }
    }
}

// A box-drawing glyph's arms reach the cell's edges at the line positions, so that glyphs placed
// side by side (or 8 rows apart) join: a single line on row or column 3, a double one on 2 and 4.
TEST(FixedFontTest, BoxDrawingArmsReachTheCellEdges) {
    struct Box {
        unsigned code;
        const char* arms;  // up, down, left, right: 0 none, 1 single, 2 double
    };
    const Box boxes[] = {
        {0xB3, "1100"}, {0xB4, "1110"}, {0xB5, "1120"}, {0xB6, "2210"}, {0xB7, "0210"}, {0xB8, "0120"}, {0xB9, "2220"},
        {0xBA, "2200"}, {0xBB, "0220"}, {0xBC, "2020"}, {0xBD, "2010"}, {0xBE, "1020"}, {0xBF, "0110"}, {0xC0, "1001"},
        {0xC1, "1011"}, {0xC2, "0111"}, {0xC3, "1101"}, {0xC4, "0011"}, {0xC5, "1111"}, {0xC6, "1102"}, {0xC7, "2201"},
        {0xC8, "2002"}, {0xC9, "0202"}, {0xCA, "2022"}, {0xCB, "0222"}, {0xCC, "2202"}, {0xCD, "0022"}, {0xCE, "2222"},
        {0xCF, "1022"}, {0xD0, "2011"}, {0xD1, "0122"}, {0xD2, "0211"}, {0xD3, "2001"}, {0xD4, "1002"}, {0xD5, "0102"},
        {0xD6, "0201"}, {0xD7, "2211"}, {0xD8, "1122"}, {0xD9, "1010"}, {0xDA, "0101"},
    };
    // The pixels along an edge that an arm of each weight sets.
    const auto expected_edge = [](char weight) {
        std::string edge(8, '.');
        if (weight == '1') edge[3] = '#';
        if (weight == '2') edge[2] = edge[4] = '#';
        return edge;
    };
    for (const Box& b : boxes) {
        std::string up, down, left, right;
        for (int i = 0; i < 8; ++i) {
            up += pixel(b.code, 0, i) ? '#' : '.';
            down += pixel(b.code, 7, i) ? '#' : '.';
            left += pixel(b.code, i, 0) ? '#' : '.';
            right += pixel(b.code, i, 7) ? '#' : '.';
        }
        EXPECT_EQ(up, expected_edge(b.arms[0])) << hex(b.code) << " top";
        EXPECT_EQ(down, expected_edge(b.arms[1])) << hex(b.code) << " bottom";
        EXPECT_EQ(left, expected_edge(b.arms[2])) << hex(b.code) << " left";
        EXPECT_EQ(right, expected_edge(b.arms[3])) << hex(b.code) << " right";
    }
}

}  // namespace
