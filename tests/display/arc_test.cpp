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

}  // namespace
