// Fixed-font text: exact cells, clipping of whole and part cells against the window and the
// screen, the bar of codes with bit 7, control codes, the scale rule, the cstring limit.
#include <gtest/gtest.h>

#include "display/core/build_config.h"
#include "display/core/pixel.h"
#include "tests/display/driver_fixture.h"
#include "tests/display/fixed_text_picture.h"

namespace {

using namespace vesadisp;
using test::Box;
using test::DriverTest;
using test::fixed_text_picture;
using Rows = std::vector<std::string>;

class FixedTextTest : public DriverTest {
protected:
    void SetUp() override {
        open_plain();
        table().set_colour(3);
    }
    FarCString cstring(const std::string& text) { return {session().host_bytes(text + '\0')}; }
    FarCountedString counted(const std::string& text) {
        return {session().host_bytes(std::string(1, static_cast<char>(text.size())) + text)};
    }
    // A window of world units equal to screen pixels.
    void set_world_window(Word x_low, Word y_low, Word x_high, Word y_high) {
        table().set_window(x_low, y_low, x_high, y_high);
        table().set_screen_offset(x_low, y_low);
    }
    Rows whole_screen() { return region(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT); }
};

TEST_F(FixedTextTest, DrawsTheCellsOfABAtItsReferencePoint) {
    table().draw_fixed_string_at(counted("AB"), 100, 50);
    // Rows 41 (overline) and 42 stay blank; "A" in columns 100 to 106, "B" from 108; row 50 is
    // the descender row.
    EXPECT_EQ(region(99, 40, 18, 12), (Rows{
                                          "..................",
                                          "..................",
                                          "..................",
                                          "...333...333333...",
                                          "..3...3..3.....3..",
                                          ".3.....3.3.....3..",
                                          ".3.....3.333333...",
                                          ".3333333.3.....3..",
                                          ".3.....3.3.....3..",
                                          ".3.....3.333333...",
                                          "..................",
                                          "..................",
                                      }));
    EXPECT_EQ(lit_count(), 20 + 26);  // the pixels of "A" and "B"
    expect_screen_equals_copy();
}

// "AB" and a code with bit 7 (an "A" under a bar) at (100, 50), against windows that cut it.
TEST_F(FixedTextTest, ClipsWholeAndPartCellsToTheWorldWindow) {
    const std::string text = "AB\xC1";
    struct Case {
        const char* what;
        Box window;
    };
    const Case cases[] = {
        {"open", {0, 0, 639, 479}},
        {"A from its column 3", {103, 0, 639, 479}},
        {"A left out whole", {108, 0, 639, 479}},
        {"B cut after its column 2", {0, 0, 110, 479}},
        {"rows 41 to 44 and the bar left out", {0, 45, 639, 479}},
        {"rows 47 to 50 left out", {0, 0, 639, 46}},
        {"the bar from column 3 of its cell", {119, 0, 639, 479}},
        {"both sides cut", {103, 0, 110, 479}},
        {"inside one cell", {101, 43, 105, 47}},
        {"one pixel", {116, 41, 116, 41}},
        {"left of the text", {0, 0, 99, 479}},
        {"right of the text", {124, 0, 639, 479}},
        {"above the text", {0, 0, 639, 40}},
        {"below the text", {0, 51, 639, 479}},
        {"low corner beyond the high one", {110, 0, 105, 479}},
    };
    for (const Case& c : cases) {
        SetUp();
        set_world_window(static_cast<Word>(c.window.x_low), static_cast<Word>(c.window.y_low),
                         static_cast<Word>(c.window.x_high), static_cast<Word>(c.window.y_high));
        table().draw_fixed_string_at(counted(text), 100, 50);
        Rows expected = test::blank_screen(SCREEN_WIDTH, SCREEN_HEIGHT);
        test::paint(expected, fixed_text_picture(text, '3'), 100, 41, c.window);
        EXPECT_EQ(whole_screen(), expected) << c.what;
        expect_screen_equals_copy();
    }
}

TEST_F(FixedTextTest, CodesWithBit7GetABarUnlessLiteralTextIsSet) {
    table().draw_fixed_string_at(counted("\xC1\x85"), 100, 50);
    EXPECT_EQ(region(100, 41, 16, 10), (Rows{
                                           "3333333333333333",
                                           "................",
                                           "..333...........",
                                           ".3...3..........",
                                           "3.....3.........",
                                           "3.....3.........",
                                           "3333333.........",
                                           "3.....3.........",
                                           "3.....3.........",
                                           "................",
                                       }));

    table().set_colour(16);  // raises literal_text; the text operations leave it raised
    table().draw_fixed_string_at(counted("\xC1"), 200, 50);
    EXPECT_EQ(region(200, 41, 8, 10), (Rows{
                                          "........",
                                          "........",
                                          "...3....",
                                          "...3....",
                                          "...3....",
                                          "33333333",
                                          "........",
                                          "........",
                                          "........",
                                          "........",
                                      }));
    EXPECT_TRUE(driver().draw.literal_text);
    expect_screen_equals_copy();
}

TEST_F(FixedTextTest, ControlCodesLeaveTheirCellEmpty) {
    table().draw_fixed_string_at(counted("A\rB\x01"), 100, 50);
    EXPECT_TRUE(lit(108, 41, 115, 50).empty());
    EXPECT_TRUE(lit(124, 41, 131, 50).empty());
    EXPECT_EQ(region(116, 41, 8, 10), fixed_text_picture("B", '3'));
    EXPECT_EQ(region(100, 41, 8, 10), fixed_text_picture("A", '3'));
}

TEST_F(FixedTextTest, RelativeFormsStartFromTheCurrentPosition) {
    table().move_to(100, 50);
    table().draw_fixed_string_by(counted("A"), 8, -2);
    EXPECT_EQ(driver().draw.pos_x, 108);
    EXPECT_EQ(driver().draw.pos_y, 48);
    table().draw_fixed_cstring_by(10, cstring("B"), 8, 2);
    EXPECT_EQ(driver().draw.pos_x, 116);
    EXPECT_EQ(driver().draw.pos_y, 50);
    EXPECT_EQ(region(108, 39, 8, 10), fixed_text_picture("A", '3'));
    EXPECT_EQ(region(116, 41, 8, 10), fixed_text_picture("B", '3'));
    EXPECT_EQ(lit_count(), 20 + 26);  // the pixels of "A" and "B"
}

TEST_F(FixedTextTest, AtAScaleOtherThanOneNothingIsDrawnButThePositionIsSet) {
    open_plain("default", 2);
    table().set_scale(2);
    table().set_colour(3);
    table().draw_fixed_cstring_at(10, cstring("AB"), 100, 50);
    EXPECT_EQ(driver().draw.pos_x, 100);
    EXPECT_EQ(driver().draw.pos_y, 50);
    table().draw_fixed_string_at(counted("AB"), 200, 60);
    EXPECT_EQ(driver().draw.pos_x, 200);
    EXPECT_EQ(driver().draw.pos_y, 60);
    table().draw_fixed_cstring_by(10, cstring("AB"), 5, 5);
    table().draw_fixed_string_by(counted("AB"), 5, 5);
    EXPECT_EQ(driver().draw.pos_x, 210);
    EXPECT_EQ(driver().draw.pos_y, 70);
    table().draw_version();
    EXPECT_EQ(lit_count(), 0);

    table().set_scale(1);
    table().draw_fixed_string_by(counted("A"), 0, 0);
    EXPECT_EQ(region(210, 61, 8, 10), fixed_text_picture("A", '3'));
}

// A NUL-terminated text gives at most limit + 1 characters, and never more than 255.
TEST_F(FixedTextTest, CstringsStopAtTheirNulOrTheLimit) {
    struct Case {
        UWord limit;
        std::size_t length;
        std::size_t drawn;
    };
    const Case cases[] = {
        {4, 10, 5},      {0, 10, 1},      {20, 3, 3},      {0, 0, 0},
        {253, 300, 254}, {254, 300, 255}, {255, 300, 255}, {0xFFFF, 300, 255},
    };
    for (const Case& c : cases) {
        SetUp();
        // World equals screen, and the text ends where its last possible cell is on the screen.
        set_world_window(-3000, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
        const Word x = static_cast<Word>(400 - 8 * static_cast<int>(c.drawn));
        table().draw_fixed_cstring_at(c.limit, cstring(std::string(c.length, 'M')), x, 50);
        EXPECT_FALSE(lit(392, 41, 399, 50).empty() && c.drawn > 0) << c.limit << " " << c.length;
        EXPECT_TRUE(lit(400, 41, 407, 50).empty()) << c.limit << " " << c.length;
        EXPECT_EQ(driver().draw.pos_x, x);
    }
}

// A window larger than the screen, placed anywhere: the cells are cut at the screen's edges.
TEST_F(FixedTextTest, KeepsEveryPixelInsideTheScreen) {
    struct Placement {
        Word x, y;
    };
    const std::string text =
        "\xC1"
        "B\xDB"
        "g";
    const Placement placements[] = {
        {-3, 5},
        {-20, 200},
        {300, -2},
        {SCREEN_WIDTH - 13, 100},
        {SCREEN_WIDTH - 20, SCREEN_HEIGHT + 3},
        {200, SCREEN_HEIGHT + 2},
        {-31, SCREEN_HEIGHT + 8},
        {SCREEN_WIDTH - 1, 9},
    };
    set_world_window(-1000, -1000, 3000, 3000);
    table().set_screen_offset(0, 0);  // world (-1000, -1000) is screen (0, 0)
    Rows expected = test::blank_screen(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (const Placement& p : placements) {
        const Word x = static_cast<Word>(p.x - 1000), y = static_cast<Word>(p.y - 1000);
        table().draw_fixed_string_at(counted(text), x, y);
        test::paint(expected, fixed_text_picture(text, '3'), p.x, p.y - 9, {0, 0, 9999, 9999});
    }
    EXPECT_EQ(whole_screen(), expected);
    expect_screen_equals_copy();
    EXPECT_TRUE(machine().faults().empty());

    // Nothing beyond the screen in video memory, nothing in the save surface of the copy.
    const auto& video = machine().video_memory();
    const std::size_t screen_bytes = std::size_t{driver().video.bytes_per_line} * SCREEN_HEIGHT;
    EXPECT_TRUE(std::all_of(video.begin() + static_cast<std::ptrdiff_t>(screen_bytes), video.end(),
                            [](std::uint8_t v) { return v == 0; }));
    for (int y = SCREEN_HEIGHT; y < SCREEN_HEIGHT + 12; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) ASSERT_EQ(session().copy_pixel(x, y), 0) << x << "," << y;
    }
}

// The run's right end and its top row are worked out beyond 16 bits: a text running past world
// x 32767, or with its top row above y -32768, still shows the part inside the window.
TEST_F(FixedTextTest, TextAtTheEndsOfTheWorldShowsItsVisiblePart) {
    table().set_window(32700, -32768, 32767, -32700);
    table().set_screen_offset(0, 0);
    table().draw_fixed_string_at(counted("AB"), 32760, -32760);  // top row -32769, "B" beyond x 32767
    Rows expected = test::blank_screen(SCREEN_WIDTH, SCREEN_HEIGHT);
    test::paint(expected, fixed_text_picture("AB", '3'), 60, -1, {0, 0, 67, 68});
    EXPECT_EQ(whole_screen(), expected);
    EXPECT_EQ(lit_count(), 20);
}

TEST_F(FixedTextTest, TheScreenOffsetPlacesTheWindowsLowCorner) {
    table().set_window(0, 0, 199, 149);
    table().set_screen_offset(20, 10);
    table().draw_fixed_string_at(counted("AB"), 195, 9);  // "B" outside the window
    Rows expected = test::blank_screen(SCREEN_WIDTH, SCREEN_HEIGHT);
    test::paint(expected, fixed_text_picture("AB", '3'), 215, 10, {20, 10, 219, 159});
    EXPECT_EQ(whole_screen(), expected);
}

// A line of text over the first bank and page boundary (pixel (256, 102) of the 640x480 screen)
// moves the window once and fetches the copy's next chunk once (into an empty slot): the strip is
// walked in address order, not cell by cell.
TEST_F(FixedTextTest, ALineOfTextEntersEachBankAndChunkOnce) {
    const FarCountedString text = counted(std::string(80, 'H'));
    plot_pixel(0, 90);  // bank 0 and the copy's chunk of bytes 57,344 to 65,535 in place
    const pc::Counters before = counters();
    table().draw_fixed_string_at(text, 0, 105);  // glyph rows 98 to 105
    EXPECT_EQ(counters().window_sets_function + counters().window_sets_int10 - before.window_sets_function -
                  before.window_sets_int10,
              1u);
    EXPECT_EQ(counters().xms_moves - before.xms_moves, 1u);  // the chunk from byte 65,536 fetched
    EXPECT_EQ(region(0, 96, 640, 10), Rows(fixed_text_picture(std::string(80, 'H'), '3')));
    expect_screen_equals_copy();
}

TEST_F(FixedTextTest, XorTwiceRestoresThePicture) {
    table().fill_block(90, 40, 130, 45);
    const Rows before = whole_screen();
    table().set_mode_xor();
    table().set_colour(6);
    for (int pass = 0; pass < 2; ++pass) table().draw_fixed_string_at(counted("Xy\xC4\xE9"), 95, 50);
    EXPECT_EQ(whole_screen(), before);
    expect_screen_equals_copy();
}

}  // namespace
