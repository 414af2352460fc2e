// Solid, dashed and bold lines: exact pixels, XOR symmetry, clipping at the window's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "display/core/draw_state.h"
#include "display/vector/line.h"
#include "tests/display/driver_fixture.h"

namespace {

using namespace vesadisp;
using test::DriverTest;
using Points = std::vector<std::pair<int, int>>;

Points sorted(Points p) {
    std::sort(p.begin(), p.end(),
              [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    return p;
}

class LineTest : public DriverTest {
protected:
    void SetUp() override {
        open_plain();
        table().set_colour(15);
    }
};

struct LineCase {
    const char* what;
    std::function<void(const EntryTable&)> draw;
    Points pixels;
};

TEST_F(LineTest, DrawsExactlyThesePixels) {
    const LineCase cases[] = {
        {"shallow", [](auto& t) { t.draw_line(0, 0, 4, 2); }, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {"shallow reversed", [](auto& t) { t.draw_line(4, 2, 0, 0); }, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {"steep", [](auto& t) { t.draw_line(0, 0, 2, 4); }, {{2, 4}, {1, 3}, {1, 2}, {0, 1}, {0, 0}}},
        {"flat",
         [](auto& t) { t.draw_line(0, 0, 7, 1); },
         {{7, 1}, {6, 1}, {5, 1}, {4, 1}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}},
        {"45 degrees", [](auto& t) { t.draw_line(0, 0, 3, 3); }, {{3, 3}, {2, 2}, {1, 1}, {0, 0}}},
        {"rising", [](auto& t) { t.draw_line(0, 4, 4, 2); }, {{4, 2}, {3, 3}, {2, 3}, {1, 4}, {0, 4}}},
        {"point", [](auto& t) { t.draw_line(3, 3, 3, 3); }, {{3, 3}}},
        {"horizontal run", [](auto& t) { t.draw_line(5, 1, 2, 1); }, {{2, 1}, {3, 1}, {4, 1}, {5, 1}}},
        {"vertical run", [](auto& t) { t.draw_line(2, 3, 2, 0); }, {{2, 0}, {2, 1}, {2, 2}, {2, 3}}},
        {"dashed row", [](auto& t) { t.draw_dashed_line(0, 0, 5, 0); }, {{5, 0}, {4, 0}, {1, 0}, {0, 0}}},
        {"dashed slope", [](auto& t) { t.draw_dashed_line(0, 0, 4, 2); }, {{4, 2}, {3, 1}, {0, 0}}},
        {"dashed column", [](auto& t) { t.draw_dashed_line(1, 0, 1, 6); }, {{1, 6}, {1, 5}, {1, 2}, {1, 1}}},
        // Five pixels: the dashes show which end a diagonal starts from (the lower one).
        {"dashed diagonal", [](auto& t) { t.draw_dashed_line(0, 0, 4, 4); }, {{4, 4}, {3, 3}, {0, 0}}},
        {"dashed anti-diagonal", [](auto& t) { t.draw_dashed_line(4, 0, 0, 4); }, {{0, 4}, {1, 3}, {4, 0}}},
        {"dashed point", [](auto& t) { t.draw_dashed_line(3, 3, 3, 3); }, {{3, 3}}},
    };
    for (const LineCase& c : cases) {
        SetUp();
        c.draw(table());
        EXPECT_EQ(lit(0, 0, 15, 15), sorted(c.pixels)) << c.what;
        expect_screen_equals_copy();
    }
}

TEST_F(LineTest, RelativeFormsStartAtThePositionAndEndAtTheNewPoint) {
    table().move_to(6, 7);
    table().draw_line_by(0, 0);
    EXPECT_EQ(lit(0, 0, 15, 15), (Points{{6, 7}}));
    table().draw_dashed_line_by(-6, 0);
    EXPECT_EQ(lit(0, 0, 15, 15), (Points{{1, 7}, {2, 7}, {5, 7}, {6, 7}}));  // counted from x = 6
    EXPECT_EQ(driver().draw.pos_x, 0);
    EXPECT_EQ(driver().draw.pos_y, 7);
}

TEST_F(LineTest, StyledLineFollowsTheLineStyle) {
    driver().draw.line_style = 2;
    table().move_to(1, 1);
    draw_styled_line(0, 0, 9, 0);
    EXPECT_EQ(lit_count(), 0);
    EXPECT_EQ(driver().draw.pos_x, 1);
    driver().draw.line_style = LINE_DASHED;
    draw_styled_line(0, 0, 5, 0);
    EXPECT_EQ(lit(0, 0, 15, 15), (Points{{0, 0}, {1, 0}, {4, 0}, {5, 0}}));
    EXPECT_EQ(driver().draw.pos_x, 5);
}

// Lines of every direction class, each given in both orders.
const std::vector<std::array<Word, 4>> DIRECTIONS = {
    {20, 20, 23, 40}, {20, 20, 17, 40},  // steep, both ways
    {20, 20, 40, 23}, {20, 20, 40, 17},  // shallow
    {20, 20, 30, 30}, {20, 30, 30, 20},  // diagonal and anti-diagonal
    {20, 20, 20, 30}, {20, 20, 30, 20},  // vertical and horizontal
};

// Solid and dashed lines come out the same in either order; a bold line is the same bold line only
// when drawn the same way round.
TEST_F(LineTest, XorTwiceRestoresEveryLine) {
    using Draw = void (*const EntryTable::*)(Word, Word, Word, Word);
    for (Draw draw : {&EntryTable::draw_line, &EntryTable::draw_dashed_line, &EntryTable::draw_bold_line}) {
        const bool either_order = draw != &EntryTable::draw_bold_line;
        for (const auto& l : DIRECTIONS) {
            SetUp();
            table().fill_block(0, 0, 60, 60);  // under a colour, so XOR shows on both sides
            table().set_mode_xor();
            table().set_colour(9);
            (table().*draw)(l[0], l[1], l[2], l[3]);
            EXPECT_NE(region(0, 0, 61, 61), std::vector<std::string>(61, std::string(61, 'F')));
            if (either_order) {
                (table().*draw)(l[2], l[3], l[0], l[1]);
            } else {
                (table().*draw)(l[0], l[1], l[2], l[3]);
            }
            EXPECT_EQ(region(0, 0, 61, 61), std::vector<std::string>(61, std::string(61, 'F')))
                << l[0] << "," << l[1] << "-" << l[2] << "," << l[3];
            expect_screen_equals_copy();
        }
    }
}

TEST_F(LineTest, ClipsAtEachEdgeOfTheWindow) {
    table().set_window(10, 10, 50, 40);
    table().set_screen_offset(10, 10);  // world and screen coincide
    struct Case {
        const char* what;
        std::array<Word, 4> line;
        Points ends;  // the pixels at the cut
    };
    const Case cases[] = {
        {"left and right", {0, 20, 60, 20}, {{10, 20}, {50, 20}}},
        {"top and bottom", {20, 0, 20, 60}, {{20, 10}, {20, 40}}},
        {"on the low x edge", {10, 0, 10, 60}, {{10, 10}, {10, 40}}},
        {"on the high x edge", {50, 60, 50, 0}, {{50, 10}, {50, 40}}},
        {"through the low corner", {0, 0, 30, 30}, {{10, 10}, {30, 30}}},
        {"through the high corner", {30, 20, 60, 50}, {{30, 20}, {50, 40}}},
    };
    for (const Case& c : cases) {
        table().set_mode_or();
        table().clear_block(10, 10, 50, 40);
        table().draw_line(c.line[0], c.line[1], c.line[2], c.line[3]);
        const Points all = lit(0, 0, 70, 70);
        ASSERT_FALSE(all.empty()) << c.what;
        for (const auto& [x, y] : all) {
            EXPECT_TRUE(x >= 10 && x <= 50 && y >= 10 && y <= 40) << c.what << " lit outside at " << x << "," << y;
        }
        for (const auto& p : c.ends) EXPECT_NE(std::find(all.begin(), all.end(), p), all.end()) << c.what;
    }
}

TEST_F(LineTest, InvisibleLinesDrawNothingButMoveThePosition) {
    table().set_window(10, 10, 50, 40);
    table().set_screen_offset(10, 10);
    for (const std::array<Word, 4> l :
         {std::array<Word, 4>{51, 0, 51, 60}, {0, 5, 60, 9}, {0, 0, 9, 60}, {60, 0, 70, 50}, {0, 30, 25, 60}}) {
        table().draw_line(l[0], l[1], l[2], l[3]);
        table().draw_dashed_line(l[0], l[1], l[2], l[3]);
        EXPECT_EQ(lit_count(), 0) << l[0] << "," << l[1] << "-" << l[2] << "," << l[3];
        EXPECT_EQ(driver().draw.pos_x, l[2]);
        EXPECT_EQ(driver().draw.pos_y, l[3]);
    }
}

TEST_F(LineTest, FarApartEndsOutsideTheContractStayInsideTheWindow) {
    table().set_window(0, 0, 639, 479);
    table().draw_line(-32768, -32768, 32767, 32767);
    table().draw_line(-30000, 479, 32000, -200);
    table().draw_dashed_line(32767, -32768, -32768, 32767);
    EXPECT_TRUE(machine().faults().empty());
    expect_screen_equals_copy();
}

class BoldLineTest : public LineTest {};

TEST_F(BoldLineTest, VerticalBoldLineIsThreeColumns) {
    table().draw_bold_line(10, 10, 10, 20);
    Points expected;
    for (int y = 10; y <= 20; ++y) {
        for (int x : {9, 10, 11}) expected.emplace_back(x, y);
    }
    EXPECT_EQ(lit(0, 0, 30, 30), sorted(expected));
    EXPECT_EQ(driver().draw.pos_x, 10);
    EXPECT_EQ(driver().draw.pos_y, 20);
}

TEST_F(BoldLineTest, SingleSpotIsThreePixels) {
    table().move_to(5, 5);
    table().draw_bold_line_by(0, 0);
    EXPECT_EQ(lit(0, 0, 15, 15), (Points{{4, 5}, {5, 5}, {6, 5}}));
}

TEST_F(BoldLineTest, CopiesWidenAcrossTheDirection) {
    table().draw_bold_line(20, 20, 21, 30);  // near vertical: across x
    EXPECT_EQ(region(18, 20, 6, 1), (std::vector<std::string>{".FFF.."}));
    EXPECT_EQ(region(18, 30, 6, 1), (std::vector<std::string>{"..FFF."}));
    SetUp();
    table().draw_bold_line(20, 20, 30, 21);  // near horizontal: across y
    EXPECT_EQ(region(20, 18, 1, 5), (std::vector<std::string>{".", "F", "F", "F", "."}));
}

TEST_F(BoldLineTest, TheThreeCopiesNeverSharePixels) {
    struct Case {
        std::array<Word, 4> line;
        int pixels;
    };
    for (const Case c : {Case{{20, 20, 23, 30}, 33}, Case{{20, 20, 30, 23}, 33}, Case{{20, 20, 25, 25}, 20},
                         Case{{20, 25, 25, 20}, 20},
                         Case{{25, 25, 20, 20}, 16}}) {  // drawn from the far end, the diagonal sides come out shorter
        SetUp();
        table().set_mode_xor();
        table().draw_bold_line(c.line[0], c.line[1], c.line[2], c.line[3]);
        EXPECT_EQ(lit_count(), c.pixels) << c.line[0] << "," << c.line[1] << "-" << c.line[2] << "," << c.line[3];
    }
}

TEST_F(DriverTest, BoldLinesFollowTheScale) {
    open_plain("default", 4);
    table().set_colour(15);
    table().set_scale(2);
    table().draw_bold_line(0, 10, 20, 10);  // screen row 5, copies at world 8 and 12
    EXPECT_EQ(region(0, 3, 12, 5), (std::vector<std::string>{"............", "FFFFFFFFFFF.", "FFFFFFFFFFF.",
                                                             "FFFFFFFFFFF.", "............"}));
    table().clear_block(0, 0, 100, 100);
    table().set_scale(3);
    table().draw_bold_line(0, 30, 30, 30);
    EXPECT_EQ(lit_count(), 11);  // a plain line
}

}  // namespace

namespace {

// Row 102 of the 640-wide screen crosses from bank and page 0 into 1 at x = 256.
TEST_F(LineTest, ADashedLineEntersNoBankOrPageForThePixelsItSkips) {
    table().draw_line(300, 102, 300, 102);  // bank 1 and page 1 in place
    const pc::Counters before = counters();
    // Drawn from the right end: 257 and 256 drawn, 255 and 254 skipped (in bank and page 0).
    table().draw_dashed_line(254, 102, 257, 102);
    EXPECT_EQ(counters().window_sets_int10 + counters().window_sets_function,
              before.window_sets_int10 + before.window_sets_function);
    EXPECT_EQ(counters().xms_moves, before.xms_moves);
    EXPECT_EQ(region(253, 102, 6, 1), std::vector<std::string>{"...FF."});
}

}  // namespace

namespace {

// A line goes through every chunk of the copy between its ends, so a fetch for it brings the
// line's chunks in the next slots along: the column through the whole 640x480 picture (chunks 0
// to 37 of 8 KB) is fetched in five moves of up to eight chunks, and written back in four as each
// slotful is left (the last stays).
TEST_F(LineTest, ALineFetchesItsChunksASlotfulAtATime) {
    const pc::Counters before = counters();
    table().draw_line(5, 0, 5, SCREEN_HEIGHT - 1);
    EXPECT_EQ(counters().xms_moves - before.xms_moves, 5u + 4u);
    EXPECT_EQ(counters().xms_bytes_moved - before.xms_bytes_moved, (38u + 32u) * CHUNK_BYTES);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) ASSERT_EQ(session().copy_pixel(5, y), 15) << y;
    expect_screen_equals_copy();
}

}  // namespace
