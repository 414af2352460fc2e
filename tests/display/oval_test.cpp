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
    int shapes = 0, drawn = 0;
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
                        shapes += 2;
                        drawn +=
                            expect_written_once(what + " (x)", [&] { table().draw_oval(along, middle, rx, ry, fill); });
                        drawn +=
                            expect_written_once(what + " (y)", [&] { table().draw_oval(middle, along, rx, ry, fill); });
                    }
                }
            }
        }
        expect_screen_equals_copy();
        if (HasFailure()) return;
    }
    EXPECT_GT(drawn, shapes * 3 / 4);  // the rest lie wholly outside the window or have radius 0
}

}  // namespace

namespace {

// Input outside the contract draws something bounded, on the screen only.
class OvalOutOfContractTest : public ShapeTest {
protected:
    void SetUp() override {
        ShapeTest::SetUp();
        watch_off_screen();
    }
    void TearDown() override {
        expect_nothing_off_screen();
        expect_screen_equals_copy();
    }
};

TEST_F(OvalOutOfContractTest, AWindowPastTheScreenShowsWhatFallsOnIt) {
    // The window's corner at pixel (600, 440): only the top left 40 x 40 of the shapes is on the
    // screen, exactly as it looks with the window on the screen.
    const auto draw_shapes = [&] {
        table().draw_oval(30, 30, 28, 28, 1);
        table().draw_oval(20, 30, 12, 28, 0);
        table().draw_oval(30, 20, 28, 6, 0);
    };
    draw_shapes();
    const Rows on_screen = shape(0, 0, 40, 40);
    SetUp();
    table().set_window(0, 0, 32767, 32767);
    table().set_screen_offset(600, 440);
    draw_shapes();
    EXPECT_EQ(shape(600, 440, 40, 40), on_screen);
    EXPECT_EQ(lit_count(), static_cast<int>(lit(600, 440, 639, 479).size()));
}

TEST_F(OvalOutOfContractTest, HugeNegativeAndUnmappedRadiiStayBounded) {
    // A radius of 32767 about the screen's centre: the outline lies far off the window and draws
    // nothing; the disc covers the whole window.
    table().draw_oval(320, 240, 32767, 32767, 0);
    EXPECT_EQ(lit_count(), 0);
    table().draw_oval(320, 240, 32767, 32767, 1);
    EXPECT_EQ(lit_count(), SCREEN_WIDTH * SCREEN_HEIGHT);

    // A negative radius counts as its unsigned value (65531 pixels): here an oblong 65531 x 3
    // whose straight edges cross the whole window on rows 237 and 243 and whose caps are off it.
    SetUp();
    table().draw_oval(320, 240, -5, 3, 0);
    EXPECT_EQ(lit(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1).size(), 2u * SCREEN_WIDTH);
    EXPECT_EQ(shape(0, 236, 2, 9), (Rows{"..", "##", "..", "..", "..", "..", "..", "##", ".."}));
    // Both negative: a circle of radius 65531 pixels, whose outline never reaches the window
    // (its disc would cover all of it).
    table().draw_oval(320, 240, -5, -5, 0);
    EXPECT_EQ(lit(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1).size(), 2u * SCREEN_WIDTH);

    // At scale 2 the table is filled up to 1279 only; entries above keep what scale 3 left there
    // (j / 3), so a world radius of 1500 becomes 500 pixels instead of 750: a circle of radius
    // 500 pixels about pixel (50, 50), on the screen only.
    SetUp();
    table().set_scale(3);
    table().set_scale(2);
    table().set_window(0, 0, 2 * SCREEN_WIDTH - 1, 2 * SCREEN_HEIGHT - 1);
    table().draw_oval(100, 100, 1500, 1500, 0);
    EXPECT_EQ(shape(548, 48, 5, 5), (Rows{"..#..", "..#..", "..#..", "..#..", "..#.."}));  // x = 550
    // A pixel radius times the scale beyond 65535 world units draws nothing at all.
    const int before = lit_count();
    table().set_scale(60);  // entries from 32760 on keep j / 3: 32765 becomes 10921 pixels
    table().draw_oval(100, 100, 32765, 32765, 1);
    EXPECT_EQ(lit_count(), before);
    EXPECT_EQ(driver().draw.pos_x, 100);
}

}  // namespace
