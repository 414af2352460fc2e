// Stroke text: rows and columns at any size, the overline, the two escapes, the hand-over of
// size-1 text to the fixed font, the flags, the string forms, and clipping.
#include <gtest/gtest.h>

#include "display/core/driver_link.h"
#include "display/text/stroke_text.h"
#include "tests/display/driver_fixture.h"

namespace {

using namespace vesadisp;
using test::DriverTest;
using Picture = std::vector<std::string>;

// "A" at size 2 from (100, 50): its 9 by 15 box from (100, 36).
const Picture A_SIZE_2 = {
    "..#####..", ".#.....#.", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#",
    "#########", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#", "#.......#",
};

class StrokeTextTest : public DriverTest {
protected:
    void SetUp() override {
        open_plain();
        table().set_colour(15);
    }
    FarCountedString counted(const std::string& chars) {
        return {session().host_bytes(std::string(1, static_cast<char>(chars.size())) + chars)};
    }
    FarCString cstring(const std::string& chars) { return {session().host_bytes(chars + '\0')}; }
    void escape(Byte byte) { table().draw_string_at({session().host_bytes(std::string{'\0', char(byte)})}, 7, 7, 1); }
    // The screen from (x0, y0), w by h: '#' for a lit pixel.
    Picture picture(int x0, int y0, int w, int h) {
        Picture rows = region(x0, y0, w, h);
        for (std::string& row : rows) {
            for (char& c : row) c = c == '.' ? '.' : '#';
        }
        return rows;
    }
    Picture blank(int w, int h) { return Picture(static_cast<std::size_t>(h), std::string(w, '.')); }
    void expect_flags(bool symbol_next, bool literal_text) {
        EXPECT_EQ(driver().draw.symbol_next, symbol_next);
        EXPECT_EQ(driver().draw.literal_text, literal_text);
    }
    void expect_position(Word x, Word y) {
        EXPECT_EQ(driver().draw.pos_x, x);
        EXPECT_EQ(driver().draw.pos_y, y);
    }
};

// "AB" at size 1 and scale 1 is the fixed font's: its "A" stands on row 49 and leaves column 107
// empty; "B" follows in the next cell.
TEST_F(StrokeTextTest, SizeOneAtScaleOneGoesToTheFixedFont) {
    table().draw_string_at(counted("AB"), 100, 50, 1);
    EXPECT_EQ(picture(100, 42, 8, 9), (Picture{
                                          "........",
                                          "..###...",
                                          ".#...#..",
                                          "#.....#.",
                                          "#.....#.",
                                          "#######.",
                                          "#.....#.",
                                          "#.....#.",
                                          "........",
                                      }));
    EXPECT_FALSE(lit(108, 42, 115, 50).empty());
    expect_position(100, 50);

    // The same call at scale 2 is stroked: world (100, 50) is screen (50, 25).
    open_plain("default", 2);
    table().set_colour(15);
    table().set_scale(2);
    table().draw_string_at(counted("AB"), 100, 50, 1);
    EXPECT_EQ(picture(50, 20, 4, 6), (Picture{"....", "##..", "#.#.", "###.", "#.#.", "#.#."}));
    EXPECT_FALSE(lit(54, 20, 57, 25).empty());
    expect_screen_equals_copy();
}

TEST_F(StrokeTextTest, StrokesARowAtSizeTwoAndAColumnAtSizeMinusOne) {
    table().draw_string_at(counted("AB"), 100, 50, 2);
    EXPECT_EQ(picture(100, 36, 9, 15), A_SIZE_2);
    EXPECT_EQ(picture(109, 36, 7, 15), blank(7, 15));
    EXPECT_EQ(lit(116, 36, 116, 50).size(), 15u);  // "B" 16 units on, its stem full height
    expect_position(100, 50);

    SetUp();
    table().draw_string_at(counted("AB"), 100, 50, -1);
    EXPECT_EQ(picture(100, 43, 6, 18), (Picture{
                                           ".###..",
                                           "#...#.",
                                           "#...#.",
                                           "#...#.",
                                           "#####.",
                                           "#...#.",
                                           "#...#.",
                                           "#...#.",
                                           "......",
                                           "......",
                                           "####..",
                                           "#...#.",
                                           "#...#.",
                                           "####..",
                                           "#...#.",
                                           "#...#.",
                                           "#...#.",
                                           "####..",
                                       }));
    EXPECT_EQ(lit_count(), 20 + 22);
    expect_position(100, 50);
    expect_screen_equals_copy();
}

// A single marker code is stroked even at size 1 and scale 1; a single letter is not.
TEST_F(StrokeTextTest, ASingleMarkerAtSizeOneIsStroked) {
    table().draw_string_at(counted("\x07"), 100, 50, 1);
    EXPECT_EQ(picture(100, 44, 7, 7), (Picture{
                                          "#.....#",
                                          ".#...#.",
                                          "..#.#..",
                                          "...#...",
                                          "..#.#..",
                                          ".#...#.",
                                          "#.....#",
                                      }));
    EXPECT_EQ(lit_count(), 13);
    SetUp();
    table().draw_string_at(counted("A"), 100, 50, 1);
    EXPECT_EQ(picture(100, 43, 8, 7)[0], "..###...");  // the fixed font's "A"
}

TEST_F(StrokeTextTest, SizeThreeScalesTheGlyphAndItsAdvance) {
    table().draw_string_at(counted("AA"), 100, 50, 3);
    for (int x : {100, 124}) {
        EXPECT_EQ(lit(x, 20, x, 50).size(), 19u) << x;  // the leg (x, 50)-(x, 32)
        EXPECT_EQ(session().screen_pixel(x, 32), 15) << x;
        EXPECT_EQ(session().screen_pixel(x, 31), 0) << x;
    }
    EXPECT_EQ(lit(113, 20, 123, 50).size(), 0u);
    EXPECT_EQ(session().screen_pixel(112, 50), 15);  // the right leg, 12 units on
}

TEST_F(StrokeTextTest, AColumnAtSizeMinusTwoPutsEachCharacterTwentyBelow) {
    table().draw_string_at(counted("AB"), 100, 50, -2);
    EXPECT_EQ(picture(100, 36, 9, 15), A_SIZE_2);
    EXPECT_EQ(lit(100, 51, 120, 55).size(), 0u);
    EXPECT_EQ(lit(100, 56, 100, 70).size(), 15u);  // "B": stem from (100, 70) up 14
    EXPECT_EQ(lit(100, 70, 120, 70), (std::vector<std::pair<int, int>>{
                                         {100, 70}, {101, 70}, {102, 70}, {103, 70}, {104, 70}, {105, 70}, {106, 70}}));
    expect_position(100, 50);
}

TEST_F(StrokeTextTest, BitSevenIsAnOverlineUnlessTheStringIsLiteral) {
    const Picture overline = {"#################"};
    table().draw_string_at(counted("\xC1"), 100, 50, 2);
    EXPECT_EQ(picture(100, 34, 17, 1), overline);
    EXPECT_EQ(picture(100, 36, 9, 15), A_SIZE_2);

    // After ESC_LITERAL the code is the box drawing's up-and-horizontal, without the bar.
    SetUp();
    escape(ESC_LITERAL);
    table().draw_string_at(counted("\xC1"), 100, 50, 2);
    Picture expected = blank(17, 11);
    for (int y = 0; y <= 10; ++y) expected[static_cast<std::size_t>(y)][8] = '#';  // (108, 32)-(108, 42)
    expected[10] = std::string(17, '#');                                           // (100, 42)-(116, 42)
    EXPECT_EQ(picture(100, 32, 17, 11), expected);
    EXPECT_EQ(lit_count(), 17 + 10);
    expect_flags(false, false);

    // For that one string only.
    table().draw_string_at(counted("\xC1"), 200, 50, 2);
    EXPECT_EQ(picture(200, 34, 17, 1), overline);
    expect_screen_equals_copy();
}

TEST_F(StrokeTextTest, AnOverlinedMarkerIsStrokedAtSizeTwoAndHandedOverAtSizeOne) {
    table().draw_string_at(counted("\x83"), 100, 50, 2);
    EXPECT_EQ(picture(100, 34, 17, 17), (Picture{
                                            "#################",  // the overline at y - 16
                                            ".................",
                                            ".................",
                                            ".................",
                                            "...............##",  // marker 0x03, doubled: M(8,0)
                                            ".............##..",  // L(-8,-3) L(8,-3) M(0,3) L(-8,0)
                                            "..........###....",
                                            ".......###.......",
                                            ".....##..........",
                                            "..###............",
                                            "#################",
                                            "..###............",
                                            ".....##..........",
                                            ".......###.......",
                                            "..........###....",
                                            ".............##..",
                                            "...............##",
                                        }));
    // At size 1 the code itself is above 0x20: the fixed font draws its bar and nothing else.
    SetUp();
    table().draw_string_at(counted("\x83"), 100, 50, 1);
    EXPECT_EQ(lit(0, 0, 639, 479),
              (std::vector<std::pair<int, int>>{
                  {100, 41}, {101, 41}, {102, 41}, {103, 41}, {104, 41}, {105, 41}, {106, 41}, {107, 41}}));
}

TEST_F(StrokeTextTest, SymbolEscapeTakesTheFirstGlyphOfTheNextStringOnly) {
    escape(ESC_SYMBOL);
    expect_flags(true, false);
    expect_position(0, 0);  // an escape does not move
    table().draw_string_at(counted(std::string(1, '\0')), 100, 50, 1);
    EXPECT_EQ(lit(90, 50, 130, 50).size(), 13u);  // the large triangle, 12 units wide
    EXPECT_EQ(session().screen_pixel(100, 44), 15);
    expect_flags(false, false);
    table().draw_string_at(counted(std::string(1, '\0')), 100, 80, 1);
    EXPECT_EQ(lit(90, 80, 130, 80).size(), 9u);  // the small one, 8 units wide
    EXPECT_EQ(session().screen_pixel(100, 77), 15);

    // "x" takes the flag; the 0x01 after it is the small marker, 16 wide at size 2.
    SetUp();
    escape(ESC_SYMBOL);
    table().draw_string_at(counted("x\x01"), 100, 50, 2);
    EXPECT_EQ(picture(100, 42, 9, 9)[0], "#.......#");  // "x" of the main index
    EXPECT_EQ(lit(116, 50, 140, 50).size(), 17u);
    EXPECT_EQ(lit(132, 40, 132, 50).size(), 7u);
    expect_flags(false, false);
}

TEST_F(StrokeTextTest, AnyOtherEscapeByteClearsBothFlagsAndDrawsNothing) {
    escape(ESC_SYMBOL);
    escape(ESC_LITERAL);
    expect_flags(true, true);
    escape(0x41);
    expect_flags(false, false);
    EXPECT_EQ(lit_count(), 0);
}

TEST_F(StrokeTextTest, SizeZeroDrawsNothingButMovesAndClearsTheFlags) {
    table().move_to(10, 20);
    escape(ESC_SYMBOL);
    escape(ESC_LITERAL);
    table().draw_string_by(counted("AB"), 5, -3, 0);
    EXPECT_EQ(lit_count(), 0);
    expect_position(15, 17);
    expect_flags(false, false);

    table().draw_string_by(counted("AB"), 100, 50, 2);
    EXPECT_EQ(picture(115, 53, 9, 15), A_SIZE_2);
    expect_position(115, 67);
}

TEST_F(StrokeTextTest, NulTerminatedTextIsCutAtTheLimit) {
    const FarPtr buffer{image::TEXT_BUFFER, session().module_segment()};
    table().draw_cstring_at(0, cstring("AB"), 100, 50, 2);
    EXPECT_EQ(session().read_byte(buffer), 1);
    EXPECT_EQ(picture(100, 36, 9, 15), A_SIZE_2);
    EXPECT_EQ(lit(109, 0, 639, 479).size(), 0u);

    for (UWord limit : {UWord{255}, UWord{1000}}) {
        table().draw_cstring_at(limit, cstring(std::string(300, '.')), 0, 400, 1);
        EXPECT_EQ(session().read_byte(buffer), 255) << limit;
        EXPECT_EQ(session().read_byte(buffer.plus(255)), '.') << limit;
    }
    table().draw_cstring_at(4, cstring("0123456789"), 0, 300, 1);
    EXPECT_EQ(session().read_byte(buffer), 5);

    // The _by form starts from the current position.
    SetUp();
    table().move_to(90, 40);
    table().draw_cstring_by(7, cstring("A"), 10, 10, 2);
    EXPECT_EQ(picture(100, 36, 9, 15), A_SIZE_2);
    expect_position(100, 50);
}

// An empty NUL-terminated string would reach the escape test as a zero-length string whose byte is
// the first character of the last one converted; it draws nothing and clears both flags instead.
TEST_F(StrokeTextTest, AnEmptyNulTerminatedStringIsNotAnEscape) {
    table().draw_cstring_at(255, cstring("\xFF\xFE"), 100, 50, 2);  // leaves 0xFF after the count byte
    escape(ESC_LITERAL);
    table().draw_cstring_at(255, cstring(""), 30, 40, 2);
    expect_flags(false, false);
    expect_position(30, 40);
}

TEST_F(StrokeTextTest, StrokesAreClippedToTheWindowLikeLines) {
    table().set_window(0, 0, 104, 44);
    table().draw_string_at(counted("AB"), 100, 50, 2);
    Picture expected = A_SIZE_2;
    expected.resize(9);
    for (std::string& row : expected) row.replace(5, 4, "....");
    EXPECT_EQ(picture(100, 36, 9, 9), expected);
    EXPECT_EQ(lit(0, 45, 639, 479).size(), 0u);
    EXPECT_EQ(lit(105, 0, 639, 479).size(), 0u);
    expect_screen_equals_copy();
}

// Strokes are lines, so text stays on the screen whatever the window, offset, scale and size,
// 16-bit wrap-around of the scaled steps included.
TEST_F(StrokeTextTest, TextStaysOnTheScreenWhateverTheSettings) {
    open_plain("default", 4);
    watch_off_screen();
    struct Setting {
        Word offset_x, offset_y;
        UWord scale;
        Word size;
    };
    constexpr Setting SETTINGS[] = {{-300, -300, 1, 40}, {600, 450, 1, -40},    {0, 0, 1, 32767},     {0, 0, 1, -32768},
                                    {-100, 300, 2, 500}, {300, -100, 4, -1000}, {20000, -20000, 1, 3}};
    table().set_window(-32768, -32768, 32767, 32767);
    table().set_mode_xor();
    for (const Setting& s : SETTINGS) {
        table().set_screen_offset(s.offset_x, s.offset_y);
        table().set_scale(s.scale);
        table().set_colour(static_cast<Byte>(s.scale + 4));
        table().draw_string_at(counted("Wg\xDB\x7F\xC5"), 0, 0, s.size);
        escape(ESC_SYMBOL);
        table().draw_string_at(counted(std::string(1, '\x04')), 32000, -32000, s.size);
        table().draw_cstring_at(255, cstring("\xB2\xCE"), -32768, 32767, s.size);
    }
    EXPECT_GT(lit_count(), 1000);
    expect_nothing_off_screen();
    expect_screen_equals_copy();
}

TEST_F(StrokeTextTest, XorTwiceRestoresThePicture) {
    table().fill_block(90, 20, 300, 80);
    const Picture before = region(80, 10, 240, 80);
    table().set_mode_xor();
    table().set_colour(9);
    for (int pass = 0; pass < 2; ++pass) {
        table().draw_string_at(counted("Tarvo \xC9\xCD\xBB \x7F \xB2"), 92, 60, 3);
        escape(ESC_SYMBOL);
        table().draw_string_at(counted(std::string(1, '\x04')), 100, 75, 2);
        table().draw_string_at(counted("Ag"), 290, 30, -2);
        if (pass == 0) {
            EXPECT_NE(region(80, 10, 240, 80), before);
        }
    }
    EXPECT_EQ(region(80, 10, 240, 80), before);
    expect_screen_equals_copy();
}

}  // namespace
