// Circles and oblongs: exact pixels, every pixel and row written once, the position, clipping at
// the window and at the screen.
#include <gtest/gtest.h>

#include "display/vector/oval.h"
#include "tests/display/shape_fixture.h"

namespace {

using namespace vesadisp;
using test::Rows;
using test::ShapeTest;

using OvalTest = ShapeTest;

constexpr Word CX = 100, CY = 100;

struct OvalCase {
    const char* what;
    Word rx, ry;
    Byte fill;
    Rows pixels;  // from (CX - rx, CY - ry)
};

const Rows OBLONG_10_4 = {
    "...###############...", ".##...............##.", ".#.................#.",
    "#...................#", "#...................#", "#...................#",
    ".#.................#.", ".##...............##.", "...###############...",
};

Rows transposed(const Rows& rows) {
    Rows out(rows[0].size(), std::string(rows.size(), '.'));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) out[x][y] = rows[y][x];
    }
    return out;
}

TEST_F(OvalTest, DrawsExactlyThesePixels) {
    const OvalCase cases[] = {
        {"circle r 1", 1, 1, 0, {".#.", "#.#", ".#."}},
        {"disc r 1", 1, 1, 1, {".#.", "###", ".#."}},
        {"circle r 2", 2, 2, 0, {".###.", "#...#", "#...#", "#...#", ".###."}},
        {"circle r 3", 3, 3, 0, {"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."}},
        {"disc r 3", 3, 3, 1, {"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."}},
        // Half circles of radius 4 about x -/+ 6; the edges on rows y -/+ 4 stop at x -/+ 5.
        {"oblong 10 x 4", 10, 4, 0, OBLONG_10_4},
        // Each half disc is filled to its centre column; between them only the edges.
        {"filled oblong 10 x 4",
         10,
         4,
         1,
         {"...###############...", ".####...........####.", ".####...........####.", "#####...........#####",
          "#####...........#####", "#####...........#####", ".####...........####.", ".####...........####.",
          "...###############..."}},
        {"upright oblong 4 x 10", 4, 10, 0, transposed(OBLONG_10_4)},
        // Caps about y -/+ 6, each with its widest row; between them only the edges.
        {"filled upright oblong 4 x 10", 4, 10, 1, {"...###...", ".#######.", ".#######.", "#########", "#########",
                                                    "#.......#", "#.......#", "#.......#", "#.......#", "#.......#",
                                                    "#.......#", "#.......#", "#.......#", "#.......#", "#.......#",
                                                    "#.......#", "#########", "#########", ".#######.", ".#######.",
                                                    "...###..."}},
        {"oblong 2 x 1", 2, 1, 0, {".###.", "#...#", ".###."}},
    };
    for (const OvalCase& c : cases) {
        SetUp();
        table().draw_oval(CX, CY, c.rx, c.ry, c.fill);
        EXPECT_EQ(shape(CX - c.rx - 1, CY - c.ry - 1, 2 * c.rx + 3, 2 * c.ry + 3), [&] {
            Rows framed{std::string(2 * c.rx + 3, '.')};
            for (const std::string& row : c.pixels) framed.push_back("." + row + ".");
            framed.push_back(std::string(2 * c.rx + 3, '.'));
            return framed;
        }()) << c.what;
        EXPECT_EQ(driver().draw.pos_x, CX);
        EXPECT_EQ(driver().draw.pos_y, CY);
        expect_screen_equals_copy();
    }
}

TEST_F(OvalTest, ZeroRadiusDrawsNothingButSetsThePosition) {
    table().draw_oval(40, 50, 0, 5, 1);
    table().draw_oval(40, 50, 5, 0, 0);
    EXPECT_EQ(lit_count(), 0);
    EXPECT_EQ(driver().draw.pos_x, 40);
    EXPECT_EQ(driver().draw.pos_y, 50);
    table().draw_oval(-500, -500, 3, 3, 0);  // rejected
    EXPECT_EQ(driver().draw.pos_x, -500);
    EXPECT_EQ(driver().draw.pos_y, -500);
}

TEST_F(OvalTest, RelativeFormMovesThePosition) {
    table().move_to(20, 30);
    table().draw_oval_by(5, -10, 1, 1, 0);
    EXPECT_EQ(lit(0, 0, 40, 40), (std::vector<std::pair<int, int>>{{25, 19}, {24, 20}, {26, 20}, {25, 21}}));
    EXPECT_EQ(driver().draw.pos_x, 25);
    EXPECT_EQ(driver().draw.pos_y, 20);
}

TEST_F(OvalTest, CentreOutsideTheWindowDrawsTheVisiblePart) {
    table().draw_oval(1, 10, 3, 3, 0);  // the window starts at x = 0
    EXPECT_EQ(shape(0, 7, 6, 7), (Rows{"###...", "...#..", "....#.", "....#.", "....#.", "...#..", "###..."}));
    table().draw_oval(-3, 30, 3, 3, 1);  // only its rightmost column reaches x = 0
    EXPECT_EQ(shape(0, 26, 3, 9), (Rows{"...", "...", "...", "#..", "#..", "#..", "...", "...", "..."}));
    expect_screen_equals_copy();
}

TEST_F(OvalTest, ScaleMapsRadiiAndKeepsTheShape) {
    // At scale 2 world (100, 100) is pixel (50, 50) and radii 20 x 8 are 10 x 4 pixels: the same
    // oblong as at scale 1, edges and caps included.
    table().set_scale(2);
    table().set_window(0, 0, 2 * SCREEN_WIDTH - 1, 2 * SCREEN_HEIGHT - 1);
    table().draw_oval(100, 100, 20, 8, 0);
    EXPECT_EQ(shape(40, 46, 21, 9), OBLONG_10_4);
    expect_screen_equals_copy();
}

TEST_F(OvalTest, EveryPixelAndRowIsWrittenOnce) {
    // Windows near the screen's corner and centres at and across every window edge.
    for (const Word scale : {1, 2, 3, 4}) {
        SetUp();
        table().set_scale(static_cast<UWord>(scale));
        const Word low = -37, high = static_cast<Word>(low + 120 * scale - 1);
        table().set_window(low, low, high, high);
        table().set_screen_offset(10, 10);
        const Word near[] = {static_cast<Word>(low - 7),  low,  static_cast<Word>(low + 5),
                             static_cast<Word>(high - 3), high, static_cast<Word>(high + 9)};
        const Word middle = static_cast<Word>(low + 60 * scale);
        for (int r = 0; r <= 40; r += (scale == 1 ? 1 : 3)) {
            const Word ra = static_cast<Word>(r * scale + (r % 2)), rb = static_cast<Word>(ra / 2 + scale);
            const std::pair<Word, Word> radii[] = {{ra, ra}, {ra, rb}, {rb, ra}};
            for (const auto& [rx, ry] : radii) {
                for (const Byte fill : {0, 1}) {
                    for (const Word along : near) {
                        const std::string what = "scale " + std::to_string(scale) + " radii " + std::to_string(rx) +
                                                 " x " + std::to_string(ry) + " fill " + std::to_string(fill) + " at " +
                                                 std::to_string(along);
                        expect_written_once(what + " (x)", [&] { table().draw_oval(along, middle, rx, ry, fill); });
                        expect_written_once(what + " (y)", [&] { table().draw_oval(middle, along, rx, ry, fill); });
                    }
                }
            }
        }
        expect_screen_equals_copy();
        if (HasFailure()) return;
    }
}

}  // namespace
