// Wide traces, their 32-bit clipping and conversion, and the long dot grid: exact pixels, the
// offsets and corners of sloped bands, XOR symmetry, and hostile 32-bit input.
#include <gtest/gtest.h>

#include <random>

#include "display/core/build_config.h"
#include "display/vector/line.h"
#include "display/vector/long_dot_grid.h"
#include "display/vector/long_trace.h"
#include "display/vector/trace.h"
#include "tests/display/driver_fixture.h"

namespace {

using namespace vesadisp;
using test::DriverTest;
using Rows = std::vector<std::string>;

// Short names for the trace style values given to draw_trace; an end style is combined with DASHED
// by bitwise or, as in the cases below.
constexpr UWord SQUARE_OUTLINE = TRACE_SQUARE_OUTLINE;
constexpr UWord SQUARE_FILLED = TRACE_SQUARE_FILLED;
constexpr UWord ROUND_FILLED = TRACE_ROUND_FILLED;
constexpr UWord ROUND_OUTLINE = TRACE_ROUND_OUTLINE;
constexpr UWord DASHED = TRACE_DASHED;

// Every test starts from a plain open with colour 15 and a long window that covers the screen at
// scale 1, so long coordinates equal pixels until a test sets its own long window.
class TraceTest : public DriverTest {
protected:
    void SetUp() override {
        open_plain();
        table().set_colour(15);
        table().set_long_window(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 1);
    }
    // World (0, 0) on screen pixel (8, 8), so that corners above and left of it show.
    void shift_origin() { table().set_window(-8, -8, SCREEN_WIDTH - 9, SCREEN_HEIGHT - 9); }
    // Clears the current clip window as read back from the draw state, so after shift_origin it
    // clears the same screen area in the shifted coordinates.
    void blank() {
        const DrawState& d = driver().draw;
        table().clear_block(d.win_x_low, d.win_y_low, d.win_x_high, d.win_y_high);
    }
    // Returns a copy of the screen picture, so drawing done afterwards does not change pixels
    // already taken.
    host::Picture picture() { return *host::screen_picture(session()); }
    // The picture `draw` makes on a blank screen.
    template <typename Draw>
    host::Picture drawn_by(Draw draw) {
        // Clearing first lets two drawings be compared by their pixels alone, whatever the
        // previous case left on the screen.
        blank();
        draw();
        return picture();
    }
};

// Each width is checked against both the plain line and the dashed line, so for thin traces the
// DASHED bit alone chooses between them.
TEST_F(TraceTest, WidthsZeroAndOneAreThinLinesInTheTraceLineStyle) {
    for (const UWord width : {0, 1}) {
        const auto solid = drawn_by([&] { draw_trace(2, 3, 40, 17, width, SQUARE_FILLED); });
        EXPECT_EQ(solid.pixels, drawn_by([&] { table().draw_line(2, 3, 40, 17); }).pixels) << width;
        const auto dashed = drawn_by([&] { draw_trace(2, 3, 40, 17, width, SQUARE_FILLED | DASHED); });
        EXPECT_EQ(dashed.pixels, drawn_by([&] { table().draw_dashed_line(2, 3, 40, 17); }).pixels) << width;
    }
}

// The lit cells are columns 2 to 22 and rows 1 to 3 of a region starting at (8, 48), that is x 10
// to 30 and y 49 to 51.
TEST_F(TraceTest, WidthsTwoAndThreeAreBothThreePixelsWide) {
    const Rows band = {
        ".........................", "..FFFFFFFFFFFFFFFFFFFFF..", "..FFFFFFFFFFFFFFFFFFFFF..",
        "..FFFFFFFFFFFFFFFFFFFFF..", ".........................",
    };
    for (const UWord width : {2, 3}) {
        blank();
        draw_trace(10, 50, 30, 50, width, SQUARE_FILLED);
        EXPECT_EQ(region(8, 48, 25, 5), band) << width;
        blank();
        draw_trace(10, 50, 30, 50, width, ROUND_FILLED);  // r = 1: no end discs
        EXPECT_EQ(region(8, 48, 25, 5), band) << width;
    }
    expect_screen_equals_copy();
}

// The region starts at (8, 47), so the outline runs x 10 to 30 and y 48 to 52: width 5 puts two
// rows on either side of y 50.
TEST_F(TraceTest, SquareOutlineOfAHorizontalTraceIsAlwaysSolid) {
    const Rows rectangle = {
        ".........................", "..FFFFFFFFFFFFFFFFFFFFF..", "..F...................F..",
        "..F...................F..", "..F...................F..", "..FFFFFFFFFFFFFFFFFFFFF..",
        ".........................",
    };
    // The ends are given right to left, and the dashed style still yields the same solid
    // rectangle.
    for (const UWord style : {SQUARE_OUTLINE, UWord(SQUARE_OUTLINE | DASHED)}) {
        blank();
        draw_trace(30, 50, 10, 50, 5, style);
        EXPECT_EQ(region(8, 47, 25, 7), rectangle) << style;
    }
    // The filled band lights exactly 21 by 5 pixels, and all of them lie in the box x 10 to 30, y
    // 48 to 52.
    blank();
    draw_trace(10, 50, 30, 50, 5, SQUARE_FILLED);
    EXPECT_EQ(lit_count(), 21 * 5);
    EXPECT_EQ(lit(10, 48, 30, 52).size(), 21u * 5);
}

// The round ends are the ovals and discs of the oval drawing, at the places and sizes given here.
TEST_F(TraceTest, RoundEndsAreOvalsAndDiscs) {
    // Each case pairs a trace with a reference drawing built from ovals, blocks and discs that
    // must give the same pixels.
    struct Case {
        const char* what;
        std::function<void()> trace, reference;
    };
    // For the horizontal outline the centre is (20, 50), half the length 10 plus half the width 2
    // gives the x radius 12 and the y radius is 2; width 9 at a single point gives a circle of
    // radius 4.
    const Case cases[] = {
        {"round outline, horizontal", [] { draw_trace(10, 50, 30, 50, 5, ROUND_OUTLINE); },
         [&] { table().draw_oval(20, 50, 12, 2, 0); }},
        {"round outline, vertical", [] { draw_trace(50, 31, 50, 10, 5, ROUND_OUTLINE | DASHED); },
         [&] {  // the oval's straight sides are drawn in the trace's line style
             driver().draw.line_style = LINE_DASHED;
             table().draw_oval(50, 20, 2, 12, 0);
             // Restoring the solid style keeps later reference drawings from being dashed.
             driver().draw.line_style = LINE_SOLID;
         }},
        {"zero length, width 9", [] { draw_trace(40, 40, 40, 40, 9, ROUND_OUTLINE); },
         [&] { table().draw_oval(40, 40, 4, 4, 0); }},
        {"round filled, horizontal", [] { draw_trace(30, 50, 10, 50, 5, ROUND_FILLED); },
         [&] {
             // Width 5 fills y 48 to 52 between the ends with a disc of radius 2 at each end;
             // width 7 in the next case fills x 47 to 53 with radius 3 discs.
             table().fill_block(10, 48, 30, 52);
             table().draw_oval(30, 50, 2, 2, 1);
             table().draw_oval(10, 50, 2, 2, 1);
         }},
        {"round filled, vertical", [] { draw_trace(50, 10, 50, 30, 7, ROUND_FILLED); },
         [&] {
             table().fill_block(47, 10, 53, 30);
             table().draw_oval(50, 30, 3, 3, 1);
             table().draw_oval(50, 10, 3, 3, 1);
         }},
    };
    for (const Case& c : cases) {
        const auto traced = drawn_by(c.trace);
        EXPECT_EQ(traced.pixels, drawn_by(c.reference).pixels) << c.what;
    }
}

TEST_F(TraceTest, DiagonalOffsetsComeFromTheCosineAndFitTheEndCirclesWhenRound) {
    // With A = (0, 0), B = (20, 20) and offsets (3, 3): P1 = B + (-3, 3), P2 = A + (-3, 3), P3 = B
    // + (3, -3), P4 = A + (3, -3).
    const TraceCorners c = trace_corners({0, 0}, {20, 20}, TraceVector{3, 3});
    EXPECT_EQ(c.p1, (TracePoint{17, 23}));
    EXPECT_EQ(c.p2, (TracePoint{-3, 3}));
    EXPECT_EQ(c.p3, (TracePoint{23, 17}));
    EXPECT_EQ(c.p4, (TracePoint{3, -3}));
    EXPECT_EQ(fit_half_offsets({3, 3}, 5), (TraceVector{3, 4}));  // 18, then 25 = r^2
    EXPECT_EQ(fit_half_offsets({2, 2}, 5), (TraceVector{3, 3}));  // none exact: the closest
    EXPECT_EQ(fit_half_offsets({0, 0}, 5), (TraceVector{1, 1}));  // each one closer than the last
    EXPECT_EQ(fit_half_offsets({4, 4}, 5), (TraceVector{4, 4}));  // the others are farther

    // The square outline is the four sides through those corners, in the trace's line style.
    shift_origin();
    // The width 11 trace must match four dashed sides through the corners checked above.
    const auto traced = drawn_by([] { draw_trace(0, 0, 20, 20, 11, SQUARE_OUTLINE | DASHED); });
    const auto sides = drawn_by([&] {
        table().draw_dashed_line(17, 23, -3, 3);
        table().draw_dashed_line(-3, 3, 3, -3);
        table().draw_dashed_line(3, -3, 23, 17);
        table().draw_dashed_line(23, 17, 17, 23);
    });
    EXPECT_EQ(traced.pixels, sides.pixels);
}

// Falling to the right with r = 5 and the fitted offsets (3, 4): A = (20, 20), B = (0, 0),
// P1 = (17, 24), P2 = (-3, 4), P3 = (23, 16), P4 = (3, -4).
TEST_F(TraceTest, RoundOutlineOfTheDiagonalIsEightPiecesThroughTheFittedCorners) {
    shift_origin();
    const auto traced = drawn_by([] { draw_trace(20, 20, 0, 0, 11, ROUND_OUTLINE); });
    // Six arcs of radius 5 join each corner to the axis points of its end's circle, and two lines
    // join P1 to P2 and P3 to P4.
    const auto pieces = drawn_by([&] {
        const EntryTable& t = table();
        t.draw_arc(20, 20, 17, 24, 20, 25, 5, 1);  // about A, from P1 to its lower axis point
        t.draw_arc(0, 0, 3, -4, 0, -5, 5, 1);      // about B, from P4 to its upper axis point
        t.draw_arc(20, 20, 20, 25, 25, 20, 5, 1);  // about A, lower to right
        t.draw_arc(20, 20, 23, 16, 25, 20, 5, 1);  // about A, from P3 to right
        t.draw_arc(0, 0, -3, 4, -5, 0, 5, 1);      // about B, from P2 to left
        t.draw_arc(0, 0, -5, 0, 0, -5, 5, 1);      // about B, left to upper
        t.draw_line(17, 24, -3, 4);
        t.draw_line(23, 16, 3, -4);
    });
    EXPECT_EQ(traced.pixels, pieces.pixels);
}

TEST_F(TraceTest, ShallowTraceFillsItsBandRowByRow) {
    EXPECT_EQ(trace_along_vector(0, 0, 10, 3, 5), (TraceVector{4, 1}));  // (5, 2) is 29 away, not below 25
    // A shallow trace gets vertical offsets only: (0, 2) is added to and taken from each end,
    // giving P1 and P3 at B and P2 and P4 at A.
    const TraceCorners c = trace_corners({0, 0}, {10, 3}, TraceVector{0, 2});
    EXPECT_EQ(c.p1, (TracePoint{10, 5}));
    EXPECT_EQ(c.p2, (TracePoint{0, 2}));
    EXPECT_EQ(c.p3, (TracePoint{10, 1}));
    EXPECT_EQ(c.p4, (TracePoint{0, -2}));

    shift_origin();
    {
        draw_trace(10, 3, 0, 0, 5, SQUARE_FILLED);
        // The region origin (7, 5) is world (-1, -3) after the shift, so column c is x = c - 1 and
        // row r is y = r - 3; the row notes give the lit x span.
        EXPECT_EQ(region(7, 5, 13, 10), (Rows{
                                            ".............",  // y -3
                                            ".FF..........",  // -2: 0 to 1
                                            ".FFFFFF......",  // -1: 0 to 5
                                            ".FFFFFFFFF...",  //  0: 0 to 8
                                            ".FFFFFFFFFFF.",  //  1: 0 to 10
                                            ".FFFFFFFFFFF.",  //  2: 0 to 10
                                            "...FFFFFFFFF.",  //  3: 2 to 10
                                            ".......FFFFF.",  //  4: 6 to 10
                                            "..........FF.",  //  5: 9 to 10, the steep edge stays in column 10
                                            ".............",
                                        }));
    }
    expect_screen_equals_copy();
}

TEST_F(TraceTest, RisingTraceTakesItsOffsetsFromTheVectorAlongIt) {
    // The ends step y down by one over three columns, and the vector along the trace takes that
    // sign: (4, -1).
    EXPECT_EQ(trace_along_vector(0, 2, 3, 1, 5), (TraceVector{4, -1}));
    const TraceCorners c = trace_corners({3, 1}, {0, 2}, TraceVector{0, 2});
    EXPECT_EQ(c.p1, (TracePoint{0, 4}));
    EXPECT_EQ(c.p2, (TracePoint{0, 0}));
    EXPECT_EQ(c.p3, (TracePoint{3, 3}));
    EXPECT_EQ(c.p4, (TracePoint{3, -1}));
    shift_origin();
    draw_trace(0, 2, 3, 1, 5, SQUARE_FILLED);
    // The region origin (7, 6) is world (-1, -2), so column 1 is x = 0 and row 1 is y = -1.
    EXPECT_EQ(region(7, 6, 6, 7), (Rows{
                                      "......",  // y -2
                                      "...FF.",  // -1: the top edge P2 to P4 reaches 2
                                      ".FFFF.",  //  0
                                      ".FFFF.",  //  1
                                      ".FFFF.",  //  2
                                      ".FFFF.",  //  3
                                      ".FF...",  //  4: the shallow edge P1 to P3 starts at the end of its run
                                  }));
}

TEST_F(TraceTest, SteepAndShallowVectorsInEveryDirection) {
    // Each case lists both ends, the band width and the expected vector along the trace; mirrored
    // ends flip the sign of the matching component, as the first two cases show.
    struct Case {
        std::array<Word, 4> ends;
        std::uint16_t band;
        TraceVector along;
    };
    const Case cases[] = {
        {{0, 0, 3, 10}, 5, {1, 4}},
        {{0, 0, 3, -10}, 5, {1, -4}},
        {{0, 0, 10, -3}, 5, {4, -1}},
        {{0, 0, 1, 100}, 3, {0, 2}},
        {{0, 0, 2, 1}, 9, {8, 4}},
        {{0, 0, 5, 4}, 1, {0, 0}},
        {{0, 0, 30000, 1}, 65535, {65534, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trace_along_vector(c.ends[0], c.ends[1], c.ends[2], c.ends[3], c.band), c.along)
            << c.ends[2] << "," << c.ends[3] << " band " << c.band;
    }
}

TEST_F(TraceTest, ATraceThatCannotReachTheWindowIsRejectedBeforeItsOffsets) {
    table().set_window(0, 0, 99, 99);
    struct Case {
        std::array<Word, 4> ends;
        bool drawn;
    };
    // r = 5: the box grown by 5 just outside on each side, then one pixel further in.
    const Case cases[] = {
        {{20, 105, 60, 105}, false},  {{20, 104, 60, 104}, true},  {{20, -6, 60, -6}, false}, {{20, -5, 60, -5}, true},
        {{105, 20, 105, 60}, false},  {{104, 20, 104, 60}, true},  {{-6, 20, -6, 60}, false}, {{-5, 20, -5, 60}, true},
        {{50, 105, 150, 141}, false}, {{50, 104, 150, 140}, true},
    };
    for (const Case& c : cases) {
        blank();
        draw_trace(c.ends[0], c.ends[1], c.ends[2], c.ends[3], 11, SQUARE_OUTLINE);
        EXPECT_EQ(lit_count() > 0, c.drawn) << c.ends[0] << "," << c.ends[1] << "-" << c.ends[2] << "," << c.ends[3];
        // Whatever is drawn stays inside the window, even where the band's offsets reach past it.
        for (const auto& [x, y] : lit(0, 0, 120, 120)) EXPECT_TRUE(x <= 99 && y <= 99);
        // The position moves to the second end whether the trace was drawn or rejected.
        EXPECT_EQ(driver().draw.pos_x, c.ends[2]);
        EXPECT_EQ(driver().draw.pos_y, c.ends[3]);
    }
}

TEST_F(TraceTest, EveryPathLeavesSolidLinesAndThePositionAtTheSecondEnd) {
    // Each style 0 to 7 is passed with 0x5A00 set in its high byte, across horizontal, vertical,
    // sloped, single-point and distant ends and widths 0, 3 and 8.
    for (UWord style = 0; style < 8; ++style) {
        for (const std::array<Word, 4> e :
             {std::array<Word, 4>{5, 5, 40, 5}, {5, 5, 5, 40}, {5, 5, 40, 22}, {5, 5, 5, 5}, {500, 500, 900, 900}}) {
            for (const UWord width : {0, 3, 8}) {
                draw_trace(e[0], e[1], e[2], e[3], width, static_cast<UWord>(0x5A00 | style));
                // A trace may switch the line style to draw dashed sides, but must leave it solid
                // afterwards.
                EXPECT_EQ(driver().draw.line_style, LINE_SOLID);
                EXPECT_EQ(driver().draw.pos_x, e[2]);
                EXPECT_EQ(driver().draw.pos_y, e[3]);
            }
        }
    }
    expect_screen_equals_copy();
}

// Filled bands write every row once: in XOR mode on a blank screen they light what they light in OR
// mode. And every style drawn twice in XOR mode restores the screen.
TEST_F(TraceTest, XorOnceLightsTheOrPixelsAndXorTwiceRestores) {
    // A fixed seed repeats the same cases each run; ends from -20 to 300 cross the edges of the 0
    // to 255 window.
    std::mt19937 random(14);
    std::uniform_int_distribution<int> coordinate(-20, 300), width(0, 40);
    table().set_window(0, 0, 255, 255);
    for (int i = 0; i < 200; ++i) {
        const Word x1 = Word(coordinate(random)), y1 = Word(coordinate(random));
        const Word x2 = Word(coordinate(random)), y2 = Word(coordinate(random));
        const UWord w = UWord(width(random)), style = UWord(i % 8);
        // Only square filled bands are compared OR against XOR, since each of their pixels must be
        // written exactly once.
        if ((style & TRACE_END_STYLE) == TRACE_SQUARE_FILLED) {
            table().set_mode_or();
            const auto ored = drawn_by([&] { draw_trace(x1, y1, x2, y2, w, style); });
            table().set_mode_xor();
            const auto xored = drawn_by([&] { draw_trace(x1, y1, x2, y2, w, style); });
            ASSERT_EQ(xored.pixels, ored.pixels) << x1 << "," << y1 << "-" << x2 << "," << y2 << " w " << w;
        }
        // The screen is filled with colour 6 in OR mode, then each trace is drawn twice in XOR
        // mode with colour 9 and must give back that background.
        table().set_mode_or();
        table().set_colour(6);
        table().fill_block(0, 0, 255, 255);
        table().set_mode_xor();
        table().set_colour(9);
        const auto before = picture();
        draw_trace(x1, y1, x2, y2, w, style);
        draw_trace(x1, y1, x2, y2, w, style);
        ASSERT_EQ(picture().pixels, before.pixels)
            << x1 << "," << y1 << "-" << x2 << "," << y2 << " w " << w << " style " << style;
    }
    expect_screen_equals_copy();
}

// Long-coordinate traces reuse the trace fixture unchanged.
class LongTraceTest : public TraceTest {};

TEST_F(LongTraceTest, ConvertsToPixelsOfTheLongWindowAndDrawsTheSameTrace) {
    table().set_long_window(-1000, 2000, 5390, 6790, 10);  // 640 x 480 pixels of 10 units
    const auto traced = drawn_by([&] { table().draw_long_trace(-1000 + 104, 2000 + 196, 3006, 2196, 57, 1); });
    // (104 + 5) / 10 = 10, (196 + 5) / 10 = 20, (4006 + 5) / 10 = 401, width 57 / 10 = 5.
    EXPECT_EQ(traced.pixels, drawn_by([] { draw_trace(10, 20, 401, 20, 5, 1); }).pixels);
    // The position is left at the far end in pixels, not in long units.
    EXPECT_EQ(driver().draw.pos_x, 401);
    EXPECT_EQ(driver().draw.pos_y, 20);
}

TEST_F(LongTraceTest, ClipsAgainstTheWindowGrownByTheWidth) {
    // Scale 10 over 6390 by 4790 units gives 640 by 480 pixels.
    table().set_long_window(0, 0, 6390, 4790, 10);
    // The far end is moved onto x = -50 (the window grown by 50): -45 / 10 truncates to -4.
    const auto from_far = drawn_by([&] { table().draw_long_trace(-2000000000, 200, 3000, 200, 50, 0); });
    EXPECT_EQ(from_far.pixels, drawn_by([] { draw_trace(-4, 20, 300, 20, 5, 0); }).pixels);
    EXPECT_EQ(driver().draw.pos_x, 300);
    // With the far end second the clipper exchanges the ends: the position is still the inner one.
    table().draw_long_trace(3000, 200, -2000000000, 200, 50, 0);
    EXPECT_EQ(driver().draw.pos_x, 300);
    EXPECT_EQ(driver().draw.pos_y, 20);
    // A sloped trace cut at a corner of the grown window.
    const auto sloped = drawn_by([&] { table().draw_long_trace(-1000, -1000, 1000, 1000, 0, 0); });
    // Width 0 grows the window by nothing, so the cut falls at the corner (0, 0), and 1000 units
    // map to pixel 100.
    EXPECT_EQ(sloped.pixels, drawn_by([] { draw_trace(0, 0, 100, 100, 0, 0); }).pixels);
}

TEST_F(LongTraceTest, RejectedTracesKeepThePosition) {
    // The position set here must survive the two rejected traces.
    table().move_to(7, 9);
    table().draw_long_trace(-500, 100, -200, 300, 100, 1);  // left of the window grown by 100
    // Its y range starts at 530, past the bottom edge 479 grown by 49 to 528, so it is rejected
    // too.
    table().draw_long_trace(100, 480 + 50, 300, 600, 49, 1);
    EXPECT_EQ(lit_count(), 0);
    EXPECT_EQ(driver().draw.pos_x, 7);
    EXPECT_EQ(driver().draw.pos_y, 9);
    table().draw_long_trace(-500, 100, -100, 300, 100, 1);  // its grown box touches the window
    // A drawn long trace leaves the position at its second end, -100 at scale 1.
    EXPECT_EQ(driver().draw.pos_x, -100);
}

TEST_F(LongTraceTest, ANegativeWidthDrawsTheThinTrace) {
    // Width -7 must match a plain line between the same points at scale 1.
    const auto negative = drawn_by([&] { table().draw_long_trace(10, 10, 200, 90, -7, 1); });
    EXPECT_EQ(negative.pixels, drawn_by([&] { table().draw_line(10, 10, 200, 90); }).pixels);
}

TEST_F(LongTraceTest, LongScaleZeroDrawsNothing) {
    // With scale 0, both a trace and a grid request leave the screen dark.
    table().set_long_window(0, 0, 639, 479, 0);
    table().draw_long_trace(10, 10, 200, 90, 5, 1);
    table().draw_long_trace(0, 0, 0, 1, 1, TRACE_GRID);
    EXPECT_EQ(lit_count(), 0);
}

// Ends anywhere in 32 bits, any width and style: the driver stays inside the screen, keeps screen
// and copy equal, and the save surface and the video memory past the screen untouched.
TEST_F(LongTraceTest, HostileTracesStayOnTheScreen) {
    std::mt19937 random(41);
    const std::int32_t extremes[] = {INT32_MIN, INT32_MIN + 1, -1000000,      -1,       0, 1,
                                     320,       1000000,       INT32_MAX - 1, INT32_MAX};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(extremes) - 1);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX), near(-3000, 3000);
    // Each value comes from one of three sources chosen by random() % 3: a listed extreme, a small
    // value near zero, or any 32-bit number.
    const auto value = [&]() -> std::int32_t {
        switch (random() % 3) {
        case 0: return extremes[pick(random)];
        case 1: return near(random);
        default: return any(random);
        }
    };
    for (int i = 0; i < 400; ++i) {
        // Every 50 traces the long window is replaced; when i / 50 is a multiple of 3 its scale is
        // 1, otherwise the scale is random and may be zero or negative.
        if (i % 50 == 0) table().set_long_window(value(), value(), value(), value(), (i / 50) % 3 == 0 ? 1 : value());
        // Even iterations draw in XOR mode; the mode is reset to OR after each trace.
        if (i % 2 == 0) table().set_mode_xor();
        // Every ninth trace asks for the grid, the others cycle through the eight styles.
        const Word style = static_cast<Word>(i % 9 == 8 ? TRACE_GRID : i % 8);
        table().draw_long_trace(value(), value(), value(), value(), value(), style);
        table().set_mode_or();
        EXPECT_EQ(driver().draw.line_style, LINE_SOLID);
    }
    expect_screen_equals_copy();
    EXPECT_TRUE(machine().faults().empty());
    // Video memory past bytes_per_line * SCREEN_HEIGHT bytes must still be all zero.
    const std::vector<std::uint8_t>& video = machine().video_memory();
    const std::size_t screen_bytes = std::size_t{driver().video.bytes_per_line} * SCREEN_HEIGHT;
    EXPECT_TRUE(std::all_of(video.begin() + screen_bytes, video.end(), [](std::uint8_t b) { return b == 0; }));
    const auto blocks = machine().xms_blocks();
    // The first XMS block's second screen-sized area, from SCREEN_WIDTH * SCREEN_HEIGHT bytes up
    // to twice that, must also stay zero.
    const std::uint8_t* frame = machine().xms_block_data(blocks[0].handle);
    const std::size_t surface = std::size_t{SCREEN_WIDTH} * SCREEN_HEIGHT;
    EXPECT_TRUE(std::all_of(frame + surface, frame + 2 * surface, [](std::uint8_t b) { return b == 0; }));
}

// Grid tests share the trace fixture.
class LongDotGridTest : public TraceTest {};

TEST_F(LongDotGridTest, DotsAtMultiplesOfTheRatioTruncatedToWholeUnits) {
    // Values above the window's high edge are dropped: 101.6 on x and 76.2 on y lie past 100 and
    // 60.
    table().set_long_window(0, 0, 100, 60, 1);
    table().draw_long_trace(1, 2, 3, 10, 254, TRACE_GRID);  // every 25.4 units: 0, 25, 50, 76
    EXPECT_EQ(lit(0, 0, 120, 80), (std::vector<std::pair<int, int>>{
                                      {0, 0},
                                      {25, 0},
                                      {50, 0},
                                      {76, 0},  //
                                      {0, 25},
                                      {25, 25},
                                      {50, 25},
                                      {76, 25},  //
                                      {0, 50},
                                      {25, 50},
                                      {50, 50},
                                      {76, 50},
                                  }));
    blank();
    table().move_to(3, 4);
    table().set_screen_offset(5, 7);  // the grid adds only the screen offset
    // An ordinary window far off the screen does not clip the grid, which stays within the long
    // window.
    table().set_window(1000, 1000, 1001, 1001);
    draw_long_dot_grid(30, 1);
    EXPECT_EQ(lit(0, 0, 120, 80), (std::vector<std::pair<int, int>>{
                                      {5, 7},
                                      {35, 7},
                                      {65, 7},
                                      {95, 7},  //
                                      {5, 37},
                                      {35, 37},
                                      {65, 37},
                                      {95, 37},  //
                                      {5, 67},
                                      {35, 67},
                                      {65, 67},
                                      {95, 67},
                                  }));
    // Drawing the grid leaves the position set by move_to.
    EXPECT_EQ(driver().draw.pos_x, 3);
    EXPECT_EQ(driver().draw.pos_y, 4);
}

TEST_F(LongDotGridTest, RoundsToTheNearestPixelOfTheLongScale) {
    table().set_long_window(-7, 0, 200, 0, 10);  // (w + 7 + 5) / 10
    draw_long_dot_grid(100, 3);                  // 33.3 units: 0, 33, 66, ..., 200
    // Values 0, 33, 66, 100, 133, 166 and 200 give (0 + 12) / 10 = 1, (33 + 12) / 10 = 4, and so
    // on up to (200 + 12) / 10 = 21.
    EXPECT_EQ(lit(0, 0, 30, 0),
              (std::vector<std::pair<int, int>>{{1, 0}, {4, 0}, {7, 0}, {11, 0}, {14, 0}, {17, 0}, {21, 0}}));
}

TEST_F(LongDotGridTest, LinesThroughZeroAreDrawnOnceInXorMode) {
    // At scale 1 from -50 to 50, dots at -50, -25, 0, 25 and 50 on each axis map to pixels 0 to
    // 100 in steps of 25.
    table().set_long_window(-50, -50, 50, 50, 1);
    table().set_mode_xor();
    draw_long_dot_grid(25, 1);
    std::vector<std::pair<int, int>> expected;
    for (int y : {0, 25, 50, 75, 100}) {
        for (int x : {0, 25, 50, 75, 100}) expected.emplace_back(x, y);
    }
    EXPECT_EQ(lit(0, 0, 120, 120), expected);
    // A second XOR pass clears every dot, which shows no dot was written twice in the first.
    draw_long_dot_grid(25, 1);
    EXPECT_EQ(lit_count(), 0);
}

TEST_F(LongDotGridTest, DegenerateAndSubPixelPitchesDrawNothing) {
    // Scale 4 over 640 by 480 units gives 160 by 120 pixels; pitches such as 7/2 or 3/1 are finer
    // than one pixel, and zero or negative p or q give no pitch.
    table().set_long_window(0, 0, 639, 479, 4);
    for (const auto& [p, q] : {std::pair{0, 1}, {-8, 1}, {8, 0}, {8, -1}, {7, 2}, {3, 1}}) {
        draw_long_dot_grid(p, q);
        EXPECT_EQ(lit_count(), 0) << p << "/" << q;
    }
    draw_long_dot_grid(4, 1);  // exactly one pixel apart: every pixel of the window's 160 x 120
    EXPECT_EQ(lit_count(), 160 * 120);
}

// The grid lines of one axis by the formula, one value after the other: the model that the
// driver's stepping arithmetic must match.
std::vector<int> model_grid_pixels(std::int64_t low, std::int64_t high, std::int64_t scale, int offset, int size,
                                   std::int64_t p, std::int64_t q) {
    // The walk starts at v = low * q and steps by p, so index = v / p numbers the grid lines;
    // repeated indexes are skipped, values below low are skipped, and the first value above high
    // ends the walk.
    std::vector<int> pixels;
    bool have_previous = false;
    std::int64_t previous = 0;
    for (std::int64_t v = low * q;; v += p) {
        const std::int64_t index = v / p;
        if (have_previous && index == previous) continue;
        have_previous = true;
        previous = index;
        // For low -7, q 3, p 100: v = -21 gives index 0 and w 0, v = 79 repeats index 0, and v =
        // 179 gives index 1 and w = 100 / 3 = 33.
        const std::int64_t w = index * p / q;
        if (w > high) return pixels;
        if (w < low) continue;
        // Adding scale / 2 rounds to the nearest pixel; pixels outside 0 to size - 1 are dropped
        // while the walk goes on.
        const std::int64_t pixel = (w - low + scale / 2) / scale + offset;
        if (pixel >= 0 && pixel < size) pixels.push_back(static_cast<int>(pixel));
    }
}

TEST_F(LongDotGridTest, MatchesTheGridFormulaForAnyWindowScaleOffsetAndPitch) {
    std::mt19937 random(254);
    std::uniform_int_distribution<std::int32_t> corner(-20000, 20000), offset(-300, 300), scale(1, 20), q(1, 40);
    for (int i = 0; i < 60; ++i) {
        const std::int32_t s = scale(random), x_low = corner(random), y_low = corner(random);
        // Windows span 700 by 500 pixels at scale s, and p runs from qq * s to 13 * qq * s, so the
        // pitch p / qq lies between one and thirteen pixels.
        const std::int32_t x_high = x_low + s * 700, y_high = y_low + s * 500, qq = q(random);
        const std::int32_t p = qq * s + static_cast<std::int32_t>(random() % (qq * s * 12 + 1));
        const Word off_x = Word(offset(random)), off_y = Word(offset(random));
        // The offset is zeroed before clearing and set only for the grid itself.
        table().set_screen_offset(0, 0);
        blank();
        table().set_screen_offset(off_x, off_y);
        table().set_long_window(x_low, y_low, x_high, y_high, s);
        draw_long_dot_grid(p, qq);
        std::vector<std::pair<int, int>> expected;
        // Expected dots are the cross product of both axes' model pixels, row by row, the order in
        // which lit reports them.
        for (int y : model_grid_pixels(y_low, y_high, s, off_y, SCREEN_HEIGHT, p, qq)) {
            for (int x : model_grid_pixels(x_low, x_high, s, off_x, SCREEN_WIDTH, p, qq)) expected.emplace_back(x, y);
        }
        ASSERT_EQ(lit(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1), expected)
            << "window " << x_low << "," << y_low << " scale " << s << " pitch " << p << "/" << qq << " offset "
            << off_x << "," << off_y;
    }
}

// Only the dots that land on the screen are plotted, and the walk skips straight to them.
TEST_F(LongDotGridTest, AWindowFarLargerThanTheScreenPlotsOnlyItsDots) {
    // In C++ -1000000 % 30000 is -10000, so the first grid is shifted 10000 pixels left.
    table().set_screen_offset(-1000000 % 30000, 20);
    // The whole 32-bit range at scale 1 spans far more than the screen on both axes.
    table().set_long_window(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 1);
    draw_long_dot_grid(10, 1);
    table().set_screen_offset(100, 100);
    draw_long_dot_grid(10, 1);
    EXPECT_GT(lit_count(), 0);
    expect_screen_equals_copy();
    const std::vector<std::uint8_t>& video = machine().video_memory();
    const std::size_t screen_bytes = std::size_t{driver().video.bytes_per_line} * SCREEN_HEIGHT;
    EXPECT_TRUE(std::all_of(video.begin() + screen_bytes, video.end(), [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
