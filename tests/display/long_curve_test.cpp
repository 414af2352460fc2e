// Circles, discs and quarter arcs in 32-bit coordinates: exact pixels, every point and row written
// once, the band and outline paths of the long arc, XOR symmetry and hostile 32-bit input.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "display/core/build_config.h"
#include "display/vector/long_curve.h"
#include "display/vector/long_trace.h"
#include "display/vector/trace.h"
#include "tests/display/driver_fixture.h"

namespace {

using namespace vesadisp;
using test::DriverTest;
using Rows = std::vector<std::string>;
using Points = std::vector<std::pair<int, int>>;

// Each test starts from a fresh plain session drawing in colour 15 ('F' in the expected rows),
// with the long window putting long (0, 0) on pixel (20, 20) at one unit a pixel; tests that need
// another scale or origin call set_long_window again and override it.
class LongCurveTest : public DriverTest {
protected:
    // The session is opened first, so the colour and the long window below are set on the session
    // the test draws into.
    void SetUp() override {
        open_plain();
        table().set_colour(15);
        origin_at_20();
    }
    // Long (0, 0) on pixel (20, 20), one unit a pixel.
    void origin_at_20() { table().set_long_window(-20, -20, SCREEN_WIDTH - 21, SCREEN_HEIGHT - 21, 1); }
    // Clears the whole screen, so a following lit, lit_count or picture sees only what is drawn
    // afterwards.
    void blank() { table().clear_block(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1); }
    host::Picture picture() { return *host::screen_picture(session()); }
    // Blanks, draws and snapshots the screen, so two shapes drawn this way can be compared pixel
    // for pixel whatever was on the screen before. The caller's OR or XOR mode is left as it is.
    host::Picture drawn_by(const std::function<void()>& draw) {
        blank();
        draw();
        return picture();
    }
    // The pixels lit, as offsets from long (0, 0).
    Points offsets() {
        Points p;
        // Subtracts 20 to undo origin_at_20, so pixel (25, 22) becomes offset (5, 2). This holds
        // only while long (0, 0) sits on pixel (20, 20), and only pixels up to 200 are scanned.
        for (const auto& [x, y] : lit(0, 0, 200, 200)) p.emplace_back(x - 20, y - 20);
        return p;
    }
};

// Orders points by row and then by column, the order the expectations below compare lit's result
// against.
Points sorted(Points p) {
    std::sort(p.begin(), p.end(),
              [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    return p;
}

TEST_F(LongCurveTest, CircleSmallerThanAPixelDrawsNothingAndOneOfAPixelIsFourPixels) {
    // Ten long units a pixel, so a radius of 9 is below one pixel and a radius of 10 is exactly
    // one.
    table().set_long_window(0, 0, 6390, 4790, 10);
    // Sets the position to (3, 4) so the end of the test can check that long circles leave it
    // untouched.
    table().move_to(3, 4);
    table().draw_long_circle(1000, 1000, 9, 0);
    EXPECT_EQ(lit_count(), 0);
    table().draw_long_circle(1000, 1000, 10, 0);  // (1000 + 5) / 10 = 100, and 10 units to each side
    EXPECT_EQ(lit(0, 0, 200, 200), (Points{{100, 99}, {99, 100}, {101, 100}, {100, 101}}));
    // Filled, the one-pixel circle at pixel 2000 / 10 = 200 also lights its centre: five pixels
    // instead of four.
    table().draw_long_circle(2000, 1000, 10, 1);
    EXPECT_EQ(lit(190, 90, 210, 110), (Points{{200, 99}, {199, 100}, {200, 100}, {201, 100}, {200, 101}}));
    EXPECT_EQ(driver().draw.pos_x, 3);
    EXPECT_EQ(driver().draw.pos_y, 4);
}

TEST_F(LongCurveTest, CircleOfRadiusThreeOutlinedAndFilled) {
    // Long (10, 10) is pixel (30, 30), so the 7 x 7 region from (27, 27) frames a radius of 3.
    table().draw_long_circle(10, 10, 3, 0);
    EXPECT_EQ(region(27, 27, 7, 7), (Rows{
                                        "..FFF..",
                                        ".F...F.",
                                        "F.....F",
                                        "F.....F",
                                        "F.....F",
                                        ".F...F.",
                                        "..FFF..",
                                    }));
    blank();
    table().draw_long_circle(10, 10, 3, 1);
    EXPECT_EQ(region(27, 27, 7, 7), (Rows{
                                        "..FFF..",
                                        ".FFFFF.",
                                        "FFFFFFF",
                                        "FFFFFFF",
                                        "FFFFFFF",
                                        ".FFFFF.",
                                        "..FFF..",
                                    }));
    expect_screen_equals_copy();
}

// Drawn once in XOR mode on a blank screen, a shape lights what it lights in OR mode only when no
// pixel or row is written twice.
TEST_F(LongCurveTest, EveryPointAndRowOfACircleIsWrittenOnce) {
    for (const std::int32_t scale : {1, 3, 10}) {
        table().set_long_window(-20 * scale, -20 * scale, 600 * scale, 440 * scale, scale);
        for (std::int32_t r = 1; r <= 40; r += 3) {
            for (const Byte fill : {0, 1}) {
                // The extra scale / 3 and scale / 2 put the centre and the radius between whole
                // pixels. At scale 3 and r 1 this gives x = 124 and a radius of 4 units.
                const std::int32_t x = (40 + r) * scale + scale / 3, y = 60 * scale - r;
                table().set_mode_or();
                const auto ored = drawn_by([&] { table().draw_long_circle(x, y, r * scale + scale / 2, fill); });
                table().set_mode_xor();
                const auto xored = drawn_by([&] { table().draw_long_circle(x, y, r * scale + scale / 2, fill); });
                // XOR on a blank screen clears any pixel written twice, so equality with the OR
                // picture means each pixel was written once.
                ASSERT_EQ(xored.pixels, ored.pixels) << "r " << r << " scale " << scale << " fill " << int(fill);
            }
        }
    }
}

TEST_F(LongCurveTest, PixelRadiusBeyondTheSixteenBitErrorTermsDrawsNothing) {
    // The circle centred 16384 below long (0, 0) has its topmost point there, so pixel (20, 20) is
    // lit and nothing lies above row 20.
    table().draw_long_circle(0, 16384, 16384, 0);  // reaches (0, 0)
    EXPECT_EQ(session().screen_pixel(20, 20), 15);
    EXPECT_TRUE(lit(0, 0, SCREEN_WIDTH - 1, 19).empty());
    blank();
    // One more pixel of radius draws nothing, outline or disc.
    table().draw_long_circle(0, 16385, 16385, 0);
    table().draw_long_circle(0, 16385, 16385, 1);
    table().draw_long_circle(0, 0, -1, 1);  // a negative radius is a huge unsigned one
    EXPECT_EQ(lit_count(), 0);
}

// The thin quarter of pixel radius 5 from (5, 0) to (0, 5): 11 points, 2r + 1.
const Points WALK_5 = {{5, 0}, {5, 1}, {5, 2}, {4, 2}, {4, 3}, {3, 3}, {3, 4}, {2, 4}, {2, 5}, {1, 5}, {0, 5}};

TEST_F(LongCurveTest, ThinQuarterArcIsTheWholeQuarterOfTheEndPointsQuadrant) {
    table().set_long_window(-200, -200, 439, 279, 10);  // long (0, 0) on pixel (20, 20)
    // At 10 units a pixel the radius of 50 is 5 pixels. Both ends lie in the +x, +y quadrant, and
    // the whole quarter is drawn, not just the stretch between them.
    long_quarter_arc(0, 0, 37, 8, 12, 25, 50, 9);       // width below a pixel: thin
    EXPECT_EQ(offsets(), sorted(WALK_5));
    blank();
    long_quarter_arc(0, 0, 40, -3, 7, 7, 50, 0);  // one end above the centre: the quadrant above
    Points above;
    // Mirrors the walk in y for the quadrant above the centre.
    for (const auto& [x, y] : WALK_5) above.emplace_back(x, -y);
    EXPECT_EQ(offsets(), sorted(above));
}

TEST_F(LongCurveTest, BandRowsRunFromTheInnerToTheOuterCircle) {
    // Radius 5 and width 3 give a band one pixel each side of 5. Each row is filled from the inner
    // circle out to the outer one.
    long_quarter_arc(0, 0, 1, 1, 2, 2, 5, 3);  // r_i 4, r_o 6
    EXPECT_EQ(region(20, 20, 8, 8), (Rows{
                                        "....FFF.",  // 4 to 6
                                        "....FFF.",  // 4 to 6
                                        "...FFFF.",  // 3 to 6
                                        "..FFFF..",  // 2 to 5
                                        "FFFFFF..",  // 0 to 5
                                        "FFFFF...",  // 0 to 4
                                        "FFF.....",  // 0 to 2
                                        "........",
                                    }));
    expect_screen_equals_copy();
}

TEST_F(LongCurveTest, OutlineStyleWithWidthTwoTakesTheBandPath) {
    // At 3 units a pixel the radius of 30 is 10 pixels and the width of 2 units is below a pixel,
    // so the band path comes out as a thin walk.
    table().set_long_window(-60, -60, 1859, 1379, 3);
    const auto arc = drawn_by([] { draw_long_arc(0, 0, 30, 2, 2, 30, 30, 2, TRACE_SQUARE_OUTLINE); });
    EXPECT_EQ(arc.pixels, drawn_by([] { long_quarter_arc(0, 0, 30, 2, 2, 30, 30, 1); }).pixels);
    // Counts the second picture, the one left on the screen.
    EXPECT_EQ(lit_count(), 2 * 10 + 1);  // a thin walk of r = 10: 2r + 1 points
}

// Outline styles need the two ends on different axes. Each of these calls breaks that or has no
// inner edge, and none lights a pixel.
TEST_F(LongCurveTest, OutlineStyleWithBothEndsOnOneAxisDrawsNothing) {
    for (const Byte style : {TRACE_SQUARE_OUTLINE, TRACE_ROUND_OUTLINE}) {
        draw_long_arc(0, 0, 100, 5, 90, -3, 100, 20, style);  // both horizontal
        draw_long_arc(0, 0, 0, 90, 0, -50, 100, 20, style);   // both vertical
        draw_long_arc(0, 0, 100, 0, 0, 100, 5, 20, style);    // R below W / 2: no inner edge
    }
    EXPECT_EQ(lit_count(), 0);
}

TEST_F(LongCurveTest, SnapPutsEndsOnTheirAxes) {
    Long x = 100, y = 5;
    // Already at the radius on the high x side: only the axis is reported.
    EXPECT_EQ(snap_to_axis(0, 0, x, y, 100), AXIS_HIGH_X);
    EXPECT_EQ(std::pair(x, y), std::pair(Long{100}, Long{5}));  // y is left alone
    x = 0, y = 90;
    // The snapped coordinate becomes plus or minus R along the chosen axis. Here y goes from 90 to
    // 100 while x stays 0.
    EXPECT_EQ(snap_to_axis(0, 0, x, y, 100), AXIS_HIGH_Y);
    EXPECT_EQ(y, 100);
    x = -3, y = 40;
    EXPECT_EQ(snap_to_axis(0, 0, x, y, 100), AXIS_LOW_X);
    EXPECT_EQ(x, -100);
    x = 0, y = 0;
    EXPECT_EQ(snap_to_axis(0, 0, x, y, 100), AXIS_LOW_Y);  // the centre counts as -y
    EXPECT_EQ(y, -100);
}

TEST_F(LongCurveTest, SquareOutlineIsTwoEdgesClosedByLinesAcrossTheBand) {
    // Radius 100 and width 20 give an inner circle of 90 and an outer one of 110. The end (100, 5)
    // snaps to the +x axis and (0, 90) to the +y axis.
    const auto arc = drawn_by([] { draw_long_arc(0, 0, 100, 5, 0, 90, 100, 20, TRACE_SQUARE_OUTLINE); });
    const auto parts = drawn_by([] {
        long_quarter_arc(0, 0, 0, 90, 90, 5, 90, 1);
        long_quarter_arc(0, 0, 0, 110, 110, 5, 110, 1);
        // The closing lines run across the band on each axis, from radius 110 to 90 and from 90 to
        // 110.
        draw_long_trace(110, 0, 90, 0, 0, 0);
        draw_long_trace(0, 90, 0, 110, 0, 0);
    });
    EXPECT_EQ(arc.pixels, parts.pixels);
    blank();
    draw_long_arc(0, 0, 100, 5, 0, 90, 100, 20, TRACE_SQUARE_OUTLINE);
    // Pixels 108 to 132: two blanks, then 21 lit from 110 to 130.
    EXPECT_EQ(region(20 + 88, 20, 25, 1), (Rows{"..FFFFFFFFFFFFFFFFFFFFF.."}));  // (90, 0) to (110, 0)
    EXPECT_EQ(lit(20, 20 + 90, 20, 20 + 110).size(), 21u);                       // (0, 90) to (0, 110)
    EXPECT_EQ(driver().draw.pos_x, 20 + 0);                                      // the last trace ends at (0, 110)
    EXPECT_EQ(driver().draw.pos_y, 20 + 110);
}

TEST_F(LongCurveTest, RoundOutlineClosesEachEndWithAHalfCircleAwayFromTheBand) {
    table().set_long_window(-200, -200, 439, 279, 1);  // long (0, 0) on pixel (200, 200)
    // Caps of radius 10, half the width of 20, are centred on the snapped ends (0, 100) and (-100,
    // 0).
    const auto arc = drawn_by([] { draw_long_arc(0, 0, -100, 0, 0, 100, 100, 20, TRACE_ROUND_OUTLINE); });
    // sigma x = -1, sigma y = +1: the caps bulge towards +x at (0, 100) and towards -y at (-100, 0).
    const auto parts = drawn_by([] {
        long_quarter_arc(0, 0, 0, 90, -90, 0, 90, 1);
        long_quarter_arc(0, 0, 0, 110, -110, 0, 110, 1);
        long_quarter_arc(0, 100, 0, 90, 10, 100, 10, 1);
        long_quarter_arc(0, 100, 10, 100, 0, 110, 10, 1);
        long_quarter_arc(-100, 0, -110, 0, -100, -10, 10, 1);
        long_quarter_arc(-100, 0, -100, -10, -90, 0, 10, 1);
    });
    EXPECT_EQ(arc.pixels, parts.pixels);
    EXPECT_EQ(session().screen_pixel(200 + 10, 200 + 100), 15);  // the far point of the cap at (0, 100)
    EXPECT_EQ(session().screen_pixel(200 - 100, 200 - 10), 15);  // and of the cap at (-100, 0)
}

TEST_F(LongCurveTest, RoundFilledPutsDiscsAtTheEndsAsPassed) {
    // The width of 9 gives discs of radius 9 / 2 = 4. They sit on (97, 6) and (4, 93) as given,
    // not on ends snapped to the axes.
    const auto arc = drawn_by([] { draw_long_arc(0, 0, 97, 6, 4, 93, 100, 9, TRACE_ROUND_FILLED); });
    const auto parts = drawn_by([] {
        long_quarter_arc(0, 0, 97, 6, 4, 93, 100, 9);
        draw_long_circle(97, 6, 4, 1);
        draw_long_circle(4, 93, 4, 1);
    });
    EXPECT_EQ(arc.pixels, parts.pixels);
    EXPECT_EQ(session().screen_pixel(20 + 97, 20 + 6 - 4), 15);  // top of the disc at (97, 6)
}

TEST_F(LongCurveTest, XorTwiceRestoresEveryLongCurve) {
    const std::vector<std::function<void()>> shapes = {
        [] { draw_long_circle(50, 50, 30, 0); },
        [] { draw_long_circle(50, 50, 30, 1); },
        [] { draw_long_circle(-5, 300, 40, 1); },
        [] { long_quarter_arc(100, 100, 90, 150, 150, 120, 60, 1); },
        [] { long_quarter_arc(100, 100, 90, 50, 10, 120, 60, 13); },
        [] { long_quarter_arc(100, 100, 90, 50, 10, 120, 6, 30); },  // inner radius below zero: a fan
    };
    std::vector<std::function<void()>> all = shapes;
    // Styles 0 to 4, each on a wide arc and on an arc of width 2.
    for (Byte style = 0; style < 5; ++style) {
        all.push_back([style] { draw_long_arc(200, 200, 300, 200, 200, 100, 100, 20, style); });
        all.push_back([style] { draw_long_arc(200, 200, 150, 210, 200, 260, 50, 2, style); });
    }
    table().set_colour(6);
    // A colour 6 background means an XOR in colour 9 changes every pixel it touches, so a second
    // draw can be checked to restore the picture exactly.
    table().fill_block(0, 0, 400, 400);
    table().set_mode_xor();
    table().set_colour(9);
    const auto before = picture();
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i]();
        // Each shape must change something, or the restore check below would pass trivially.
        EXPECT_NE(picture().pixels, before.pixels) << i;
        all[i]();
        EXPECT_EQ(picture().pixels, before.pixels) << i;
    }
    expect_screen_equals_copy();
}

// A radius of half a million pixels: only the stretch across the screen shows, and the walk stops
// once it has left the window.
TEST_F(LongCurveTest, HugeArcsShowTheirStretchAcrossTheScreen) {
    const Long r = 500000;
    // The centre sits r - 300 to the left, so the arc passes through (300, 0) and is nearly
    // upright across the screen.
    long_quarter_arc(-r + 300, 0, 0, 10, 10, 10, r, 1);  // thin: through (300, 0), nearly upright
    EXPECT_EQ(session().screen_pixel(20 + 300, 20), 15);
    EXPECT_EQ(session().screen_pixel(20 + 300, 20 + 200), 15);  // 200^2 / 2r: still in column 300
    blank();
    // A width of 9 is 4 pixels each side of the thin arc, 296 to 304 in the row checked below.
    long_quarter_arc(-r + 300, 0, 0, 10, 10, 10, r, 9);                     // a band of 9 pixels round it
    EXPECT_EQ(region(20 + 294, 20 + 100, 13, 1), (Rows{"..FFFFFFFFF.."}));  // 296 to 304
    expect_screen_equals_copy();
}

TEST_F(LongCurveTest, HostileCurvesStayOnTheScreen) {
    // A fixed seed makes the 300 rounds repeat exactly from run to run.
    std::mt19937 random(42);
    const std::int32_t extremes[] = {INT32_MIN, -1000000, -1, 0, 1, 2, 50, 300, 1 << 20, INT32_MAX};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(extremes) - 1);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX), near(-700, 700);
    // Mixes listed extremes, values near the screen and any 32-bit value, one third each on
    // average.
    const auto value = [&]() -> std::int32_t {
        switch (random() % 3) {
        case 0: return extremes[pick(random)];
        case 1: return near(random);
        default: return any(random);
        }
    };
    for (int i = 0; i < 300; ++i) {
        // A new long window every 30 rounds, at scale 1 every 60 rounds and at a random scale
        // otherwise, including zero and negative ones.
        if (i % 30 == 0) table().set_long_window(value(), value(), value(), value(), i % 60 == 0 ? 1 : value());
        if (i % 2 == 0) table().set_mode_xor();
        table().draw_long_circle(value(), value(), value(), Byte(i & 1));
        // Styles 0 to 5 through i % 6, and ends, radius and width drawn at random.
        table().draw_long_arc(value(), value(), value(), value(), value(), value(), value(), value(), Byte(i % 6));
        table().set_mode_or();
    }
    expect_screen_equals_copy();
    EXPECT_TRUE(machine().faults().empty());
    const std::vector<std::uint8_t>& video = machine().video_memory();
    // The visible screen takes bytes_per_line times SCREEN_HEIGHT bytes. Everything past it must
    // still be zero, so no curve wrote off the screen.
    const std::size_t screen_bytes = std::size_t{driver().video.bytes_per_line} * SCREEN_HEIGHT;
    EXPECT_TRUE(std::all_of(video.begin() + screen_bytes, video.end(), [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
