// Quarter arcs: the thin walk between its end points, the band row by row, the position, and
// input outside the contract.
#include <gtest/gtest.h>

#include "display/core/draw_state.h"
#include "display/vector/arc.h"
#include "display/vector/line.h"
#include "tests/display/shape_fixture.h"

namespace {

using namespace vesadisp;
using test::Rows;
using test::ShapeTest;

using ArcTest = ShapeTest;
using Offsets = std::vector<std::pair<int, int>>;

constexpr Word CX = 100, CY = 100;

// The lit pixels as offsets from the centre, towards the quadrant (sx, sy).
Offsets offsets_lit(const Offsets& lit, int sx, int sy) {
    Offsets out;
    for (const auto& [x, y] : lit) out.emplace_back((x - CX) * sx, (y - CY) * sy);
    std::sort(out.begin(), out.end());
    return out;
}

Offsets sorted(Offsets o) {
    std::sort(o.begin(), o.end());
    return o;
}

struct WalkCase {
    Word r;
    Offsets walk;  // from (r, 0) to (0, r)
};

TEST_F(ArcTest, ThinWalksInEveryQuadrant) {
    const WalkCase cases[] = {
        {2, {{2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {3, {{3, 0}, {3, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 3}, {0, 3}}},
        {5, {{5, 0}, {5, 1}, {5, 2}, {4, 2}, {4, 3}, {3, 3}, {3, 4}, {2, 4}, {2, 5}, {1, 5}, {0, 5}}},
    };
    for (const WalkCase& c : cases) {
        for (const int sx : {1, -1}) {
            for (const int sy : {1, -1}) {
                SetUp();
                table().draw_arc(CX, CY, static_cast<Word>(CX + sx * c.r), CY, CX, static_cast<Word>(CY + sy * c.r),
                                 c.r, 1);
                EXPECT_EQ(offsets_lit(lit(CX - 10, CY - 10, CX + 10, CY + 10), sx, sy), sorted(c.walk))
                    << "r " << c.r << " quadrant " << sx << ", " << sy;
                EXPECT_EQ(driver().draw.pos_x, CX);
                EXPECT_EQ(driver().draw.pos_y, CY);
                expect_screen_equals_copy();
            }
        }
    }
}

TEST_F(ArcTest, RadiusOneEndsAtTheCentre) {
    // The walk is (1, 0), (0, 0): the end point (0, 1) is never met and only written at the end.
    table().draw_arc(CX, CY, CX + 1, CY, CX, CY + 1, 1, 1);
    EXPECT_EQ(offsets_lit(lit(CX - 3, CY - 3, CX + 3, CY + 3), 1, 1), (Offsets{{0, 0}, {0, 1}, {1, 0}}));
}

TEST_F(ArcTest, EndPointsAreWrittenAgainAfterTheWalk) {
    // OR: the whole walk. XOR: the end point met second is written twice and vanishes.
    table().set_window(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    table().draw_arc(0, 0, 3, 0, 0, 3, 3, 1);
    EXPECT_EQ(shape(0, 0, 5, 5), (Rows{"...#.", "..##.", ".##..", "##...", "....."}));
    SetUp();
    table().set_mode_xor();
    table().draw_arc(0, 0, 3, 0, 0, 3, 3, 1);
    EXPECT_EQ(shape(0, 0, 5, 5), (Rows{"...#.", "..##.", ".##..", ".#...", "....."}));
    expect_screen_equals_copy();
}

TEST_F(ArcTest, EndPointsOffTheWalkNeverSwitchTheFlag) {
    // Neither on the walk: only the two end points.
    table().draw_arc(CX, CY, CX + 4, CY + 4, CX + 1, CY + 1, 5, 1);
    EXPECT_EQ(offsets_lit(lit(CX - 8, CY - 8, CX + 8, CY + 8), 1, 1), (Offsets{{1, 1}, {4, 4}}));
    // One on it: from there to the end of the quadrant, and the other end point.
    SetUp();
    table().draw_arc(CX, CY, CX + 4, CY + 2, CX + 1, CY + 1, 5, 1);
    EXPECT_EQ(offsets_lit(lit(CX - 8, CY - 8, CX + 8, CY + 8), 1, 1),
              sorted({{4, 2}, {4, 3}, {3, 3}, {3, 4}, {2, 4}, {2, 5}, {1, 5}, {0, 5}, {1, 1}}));
}

// Rows 0 to r_o of a band in the (+x, +y) quadrant, as [from, to] offsets along x.
Rows band_rows(const std::vector<std::pair<int, int>>& spans) {
    Rows rows;
    const int width = spans.front().second + 1;
    for (const auto& [from, to] : spans) {
        std::string row(width, '.');
        for (int x = from; x <= to; ++x) row[x] = '#';
        rows.push_back(row);
    }
    return rows;
}

TEST_F(ArcTest, BandsRowByRow) {
    table().draw_arc(CX, CY, CX + 5, CY, CX, CY + 5, 5, 3);  // r_i 4, r_o 6
    EXPECT_EQ(shape(CX, CY, 7, 7), band_rows({{4, 6}, {4, 6}, {3, 6}, {2, 5}, {0, 5}, {0, 4}, {0, 2}}));
    SetUp();
    table().draw_arc(CX, CY, CX + 8, CY, CX, CY + 8, 8, 4);  // r_i 6, r_o 10
    EXPECT_EQ(shape(CX, CY, 11, 11),
              band_rows({{6, 10}, {6, 10}, {5, 10}, {5, 10}, {4, 9}, {2, 9}, {0, 8}, {0, 8}, {0, 7}, {0, 5}, {0, 3}}));
    EXPECT_EQ(driver().draw.pos_x, CX);
    EXPECT_EQ(driver().draw.pos_y, CY);
    expect_screen_equals_copy();
}

TEST_F(ArcTest, BandWithInnerRadiusOneFansOutFromTheCentre) {
    table().draw_arc(CX, CY, CX + 3, CY, CX, CY + 3, 3, 4);  // r_i 1, r_o 5
    const std::vector<std::uint8_t> band = screen();
    SetUp();
    table().draw_line(CX + 1, CY, CX + 5, CY);
    for (const auto& [x, y] : Offsets{{5, 1}, {5, 2}, {4, 3}, {3, 4}, {2, 5}})
        table().draw_line(CX, CY, static_cast<Word>(CX + x), static_cast<Word>(CY + y));
    EXPECT_TRUE(screen() == band);
}

TEST_F(ArcTest, WindowWithANegativeLowCorner) {
    table().set_window(-100, -60, 539, 419);  // world (-100, -60) is pixel (0, 0)
    table().draw_arc(-50, -50, -53, -50, -50, -53, 3, 1);
    EXPECT_EQ(shape(46, 6, 5, 5), (Rows{".....", "...##", "..##.", ".##..", ".#..."}));
    expect_screen_equals_copy();
}

TEST_F(ArcTest, BandsAndOneSidedThinArcsWriteEachPixelOnce) {
    // A band whose inner radius is 2 or more is all rows of single lines; a thin arc with at most
    // one end point on its walk writes each point once. (A second end point on the walk is written
    // twice, and a band whose inner radius is 1 or less fans out of the centre, which every row
    // writes: for those only drawing twice restores.)
    int shapes = 0, drawn = 0;
    for (const Word scale : {1, 2, 3, 4}) {
        SetUp();
        table().set_scale(static_cast<UWord>(scale));
        const Word low = -29, high = static_cast<Word>(low + 100 * scale - 1);
        table().set_window(low, low, high, high);
        table().set_screen_offset(7, 7);
        const Word middle = static_cast<Word>(low + 50 * scale);
        for (const Word along : {static_cast<Word>(low - 5), low, static_cast<Word>(high - 2), high}) {
            for (int r = 1; r <= 40; r += 3) {
                const Word radius = static_cast<Word>(r * scale);
                for (const int sx : {1, -1}) {
                    for (const int sy : {1, -1}) {
                        const auto x_at = [&](Word c, int pixels) {
                            return static_cast<Word>(c + sx * pixels * scale);
                        };
                        const auto y_at = [&](Word c, int pixels) {
                            return static_cast<Word>(c + sy * pixels * scale);
                        };
                        const std::string what = "scale " + std::to_string(scale) + " r " + std::to_string(r) + " at " +
                                                 std::to_string(along) + " quadrant " + std::to_string(sx) + "," +
                                                 std::to_string(sy);
                        for (const auto& [cx, cy] : {std::pair{along, middle}, std::pair{middle, along}}) {
                            ++shapes;
                            drawn += expect_written_once(what + " thin", [&] {
                                table().draw_arc(cx, cy, x_at(cx, r), cy, x_at(cx, 1), y_at(cy, 1), radius, 1);
                            });
                            for (const int w : {4, r / 2 * 2}) {
                                if (r - w / 2 < 2) continue;
                                ++shapes;
                                drawn += expect_written_once(what + " band " + std::to_string(w), [&] {
                                    table().draw_arc(cx, cy, x_at(cx, r), cy, cx, y_at(cy, r), radius,
                                                     static_cast<Word>(w * scale));
                                });
                            }
                        }
                    }
                }
            }
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(drawn, shapes * 3 / 4);  // the rest lie wholly outside the window
}

TEST_F(ArcTest, FansAndDoubledEndPointsStillRestoreWhenDrawnTwice) {
    table().set_mode_xor();
    const std::vector<std::uint8_t> blank = screen();
    const auto twice = [&](const char* what, auto draw) {
        draw();
        EXPECT_FALSE(screen() == blank) << what;
        draw();
        EXPECT_TRUE(screen() == blank) << what;
    };
    twice("fan", [&] { table().draw_arc(CX, CY, CX - 3, CY, CX, CY - 3, 3, 4); });
    twice("fan from the far side", [&] { table().draw_arc(CX, CY, CX + 3, CY, CX, CY + 3, 3, 30); });
    twice("both end points on the walk", [&] { table().draw_arc(CX, CY, CX + 9, CY, CX, CY - 9, 9, 1); });
}

}  // namespace

namespace {

class ArcOutOfContractTest : public ShapeTest {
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

TEST_F(ArcOutOfContractTest, WidthsFarBeyondTwiceTheRadiusFanOutFromTheCentre) {
    // r 3, w 200: inner radius -97, outer 103. Row 0 runs from the far side of the centre to the
    // outer circle; rows 1 to 103 are lines from the centre to the outer circle.
    table().draw_arc(320, 240, 323, 240, 320, 243, 3, 200);
    EXPECT_EQ(lit(0, 240, SCREEN_WIDTH - 1, 240).size(), 201u);  // x 223 to 423
    EXPECT_EQ(lit(0, 0, SCREEN_WIDTH - 1, 239).size(), 0u);
    EXPECT_EQ(lit(0, 0, 222, SCREEN_HEIGHT - 1).size(), 0u);
    EXPECT_EQ(lit(0, 344, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1).size(), 0u);
    // A negative width counts as its unsigned value: w -2 is 65534, a fan of 32770 rows. In a
    // window of 100 x 100 (kept small to keep the test short) whose corner is pixel (0, 0) it
    // covers nearly all of the window's quadrant of the centre (lines cut at the window's edge
    // leave a few gaps) and nothing else.
    SetUp();
    table().set_window(270, 190, 369, 289);
    table().draw_arc(320, 240, 317, 240, 320, 237, 3, -2);
    EXPECT_GT(lit(0, 0, 50, 50).size(), 2500u);  // of 51 x 51
    EXPECT_EQ(lit(51, 0, 99, 49).size() + lit(0, 51, 99, 99).size(), 0u);
}

TEST_F(ArcOutOfContractTest, RadiiNearTheEndOfTheRangeAndWindowsPastTheScreen) {
    // Thin and wide arcs of radius 32767 about the screen's centre lie wholly off the window;
    // the thin one's end points, off its walk, are written all the same.
    table().draw_arc(320, 240, 330, 240, 320, 250, 32767, 1);
    table().draw_arc(320, 240, 330, 240, 320, 250, 32767, 3);
    EXPECT_EQ(lit(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1),
              (std::vector<std::pair<int, int>>{{330, 240}, {320, 250}}));
    SetUp();
    // Centred near the end of the 16-bit range, the quarter beyond 32767 is not wrapped round
    // into the window.
    table().set_window(32000, 32000, 32639, 32479);
    table().draw_arc(32700, 32400, 32767, 32767, 32767, 32767, 100, 1);
    table().draw_arc(32700, 32400, 32767, 32767, 32767, 32767, 100, 9);
    EXPECT_EQ(lit_count(), 0);
    // A window past the screen's bottom right corner: a band cut at the screen's edges.
    table().set_window(0, 0, 32767, 32767);
    table().set_screen_offset(600, 440);
    table().draw_arc(10, 10, 40, 10, 10, 40, 30, 20);
    EXPECT_EQ(lit_count(), static_cast<int>(lit(600, 440, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1).size()));
    EXPECT_GT(lit_count(), 0);
}

}  // namespace
