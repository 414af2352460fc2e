// The pointer and its crosshair: the arrow's exact pixels, its cut at the screen edges, the saved
// background, the crosshair lines moved only where their coordinate changed, and what stays behind.
#include <gtest/gtest.h>

#include "display/core/pixel.h"
#include "display/vector/line.h"
#include "host/vesahost/picture.h"
#include "tests/display/driver_fixture.h"

namespace {

using namespace vesadisp;
using test::DriverTest;
using Rows = std::vector<std::string>;

// The arrow on a background of colour 2: F body, '.' outline (0), 2 where it is transparent.
const Rows ARROW_ON_2 = {
    "F.222222", "FF.22222", "FFF.2222", "FFFF.222", "FFFFF.22", "FFFFFF.2", "FFFFFFF.", "FFFF....",
    "FF.FF.22", "F..FF.22", ".22.FF.2", "222.FF.2", "2222.FF.", "2222.FF.", "2222....",
};
constexpr int ARROW_BODY_PIXELS = 47;

Rows cut(const Rows& rows, int w, int h) {
    Rows out;
    for (int r = 0; r < h; ++r) out.push_back(rows[r].substr(0, w));
    return out;
}

Rows filled(int w, int h, char c) { return Rows(h, std::string(w, c)); }

class PointerTest : public DriverTest {
protected:
    void SetUp() override { open_plain(); }
    void background_2(Word x1, Word y1, Word x2, Word y2) {
        table().set_colour(2);
        table().fill_block(x1, y1, x2, y2);
    }
    host::Picture screen() { return *host::screen_picture(session()); }
    host::Picture copy() { return *host::copy_picture(session()); }
    const PointerState& pointer() { return driver().pointer; }
};

TEST_F(PointerTest, DrawsTheArrowWithItsTipOnTheMappedPoint) {
    background_2(0, 0, 60, 60);
    table().set_cursor(1, 10, 10);
    Rows expected = {std::string(10, '2')};
    for (const std::string& row : ARROW_ON_2) expected.push_back("2" + row + "2");
    expected.push_back(std::string(10, '2'));
    EXPECT_EQ(region(9, 9, 10, 17), expected);
    expect_screen_equals_copy();
    table().set_cursor(0, 0, 0);
    EXPECT_EQ(region(0, 0, 61, 61), filled(61, 61, '2'));
    expect_screen_equals_copy();

    open_plain("default", 2);
    table().set_scale(2);
    table().set_window(0, 0, 2 * SCREEN_WIDTH - 1, 2 * SCREEN_HEIGHT - 1);
    table().set_screen_offset(3, 4);
    background_2(0, 0, 120, 120);
    table().set_cursor(1, 21, 20);  // (21 / 2 + 3, 20 / 2 + 4)
    EXPECT_EQ(region(13, 14, 8, 15), ARROW_ON_2);
    EXPECT_EQ(pointer().pointer_x, 21);
    EXPECT_EQ(pointer().pointer_y, 20);
}

TEST_F(PointerTest, IsCutAtTheRightAndBottomScreenEdges) {
    struct Case {
        int x, y, w, h;
    };
    const int W = SCREEN_WIDTH, H = SCREEN_HEIGHT;
    const Case cases[] = {
        {W - 1, H - 1, 1, 1}, {W - 8, 100, 8, 15}, {W - 7, 100, 7, 15}, {300, H - 15, 8, 15}, {300, H - 14, 8, 14},
    };
    background_2(0, 0, W - 1, H - 1);
    for (const Case& c : cases) {
        table().set_cursor(1, static_cast<Word>(c.x), static_cast<Word>(c.y));
        EXPECT_EQ(pointer().under_w, c.w) << c.x << "," << c.y;
        EXPECT_EQ(pointer().under_h, c.h) << c.x << "," << c.y;
        EXPECT_EQ(region(c.x, c.y, c.w, c.h), cut(ARROW_ON_2, c.w, c.h)) << c.x << "," << c.y;
        // A ninth column would have landed at the start of the next row.
        EXPECT_EQ(region(0, c.y, 2, c.h), filled(2, c.h, '2')) << c.x << "," << c.y;
        expect_screen_equals_copy();
        table().set_cursor(0, 0, 0);
        EXPECT_EQ(region(W - 10, c.y, 10, c.h), filled(10, c.h, '2'));
        EXPECT_EQ(region(290, H - 16, 20, 16), filled(20, 16, '2'));
    }
    expect_screen_equals_copy();
}

TEST_F(PointerTest, APointLeftOfOrAboveTheWindowOrOffTheScreenIsRecordedButNotDrawn) {
    table().set_window(10, 10, 600, 400);
    table().set_screen_offset(10, 10);  // world and screen coincide
    for (const auto& [x, y] : {std::pair<Word, Word>{5, 50}, {50, 5}, {SCREEN_WIDTH, 50}, {50, SCREEN_HEIGHT}}) {
        table().set_cursor(1, x, y);
        EXPECT_EQ(lit_count(), 0) << x << "," << y;
        EXPECT_EQ(pointer().pointer_x, x);
        EXPECT_EQ(pointer().pointer_y, y);
        EXPECT_EQ(pointer().under_w, 0);
        EXPECT_EQ(pointer().under_h, 0);
    }
    // With the crosshair the lines are handled as usual, clipped to the window: the vertical one at
    // x = 5 lies outside it.
    EXPECT_EQ(table().set_crosshair(1), 0);
    table().set_cursor(1, 5, 50);
    const auto hair = lit(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    ASSERT_EQ(hair.size(), 591u);
    EXPECT_EQ(hair.front(), (std::pair<int, int>{10, 50}));
    EXPECT_EQ(hair.back(), (std::pair<int, int>{600, 50}));
    EXPECT_EQ(session().screen_pixel(10, 50), 7);
    table().set_cursor(0, 0, 0);
    EXPECT_EQ(lit_count(), 0);
}

TEST_F(PointerTest, MovingAlongARowMovesOnlyTheVerticalHair) {
    EXPECT_EQ(table().set_crosshair(1), 0);
    table().set_cursor(1, 100, 50);
    EXPECT_EQ(driver().draw.pos_x, SCREEN_WIDTH - 1);  // the horizontal hair came last
    EXPECT_EQ(driver().draw.pos_y, 50);
    table().set_cursor(1, 120, 50);
    // Only the new vertical hair was drawn: the horizontal one was neither erased nor drawn again.
    EXPECT_EQ(driver().draw.pos_x, 120);
    EXPECT_EQ(driver().draw.pos_y, SCREEN_HEIGHT - 1);
    EXPECT_EQ(region(95, 48, 30, 1), Rows{std::string(25, '.') + "7...."});
    EXPECT_EQ(region(95, 50, 30, 1), Rows{std::string(25, '7') + "F.777"});  // row 0 of the arrow
    EXPECT_EQ(region(95, 52, 30, 1), Rows{std::string(25, '.') + "FFF.."});  // row 2, over the hair
    EXPECT_EQ(session().screen_pixel(0, 50), 7);
    EXPECT_EQ(session().screen_pixel(SCREEN_WIDTH - 1, 50), 7);
    EXPECT_EQ(session().screen_pixel(100, 0), 0);
    EXPECT_EQ(session().screen_pixel(120, SCREEN_HEIGHT - 1), 7);
    expect_screen_equals_copy();
    table().set_cursor(0, 0, 0);
    EXPECT_EQ(lit_count(), 0);
    expect_screen_equals_copy();
}

TEST_F(PointerTest, HidingTwiceFindsNothingToRestoreOrErase) {
    background_2(0, 0, 200, 200);
    table().set_crosshair(1);
    table().set_cursor(1, 100, 50);
    table().set_cursor(0, 100, 50);
    EXPECT_EQ(region(0, 0, 201, 201), filled(201, 201, '2'));
    table().set_cursor(0, 100, 50);
    EXPECT_EQ(region(0, 0, 201, 201), filled(201, 201, '2'));
    EXPECT_EQ(pointer().pointer_x, -1);
    EXPECT_EQ(pointer().pointer_y, -1);
    EXPECT_EQ(pointer().under_h, 0);
    EXPECT_EQ(lit_count(), 201 * 201);
}

TEST_F(PointerTest, SetCrosshairReturnsTheOldFlagAndTakesEverythingAway) {
    EXPECT_EQ(table().set_crosshair(1), 0);
    table().set_cursor(1, 100, 50);
    // The two hairs, less the two outline pixels on them, plus the body pixels off them (the tip
    // and the nine below it lie on the hairs).
    EXPECT_EQ(lit_count(), SCREEN_WIDTH + SCREEN_HEIGHT - 1 - 2 + ARROW_BODY_PIXELS - 10);
    EXPECT_EQ(table().set_crosshair(0), 1);
    EXPECT_EQ(lit_count(), 0);
    EXPECT_EQ(pointer().pointer_x, -1);
    table().set_cursor(1, 100, 50);  // the pointer alone now
    EXPECT_EQ(lit_count(), ARROW_BODY_PIXELS);
    EXPECT_EQ(table().set_crosshair(0), 0);
    EXPECT_EQ(lit_count(), 0);
}

// Any byte under the arrow, including 0xFF and values a XOR drawing left there.
std::uint8_t pattern(int x, int y) { return static_cast<std::uint8_t>((x * 37 + y * 11) % 256); }

TEST_F(PointerTest, TransparentBytesKeepWhatIsUnderThemWhileTheWholeRectangleIsSaved) {
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const FarPtr f = frame_address(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
            machine().write8(f.segment, f.offset, pattern(x, y));
            table().set_mode_xor();
            table().set_colour(0);
            plot_pixel(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));  // the copy onto the screen
        }
    }
    table().set_mode_or();
    table().set_cursor(1, 7, 9);
    ASSERT_EQ(pointer().under_w, 8);
    ASSERT_EQ(pointer().under_h, 15);
    for (int r = 0; r < 15; ++r) {
        for (int c = 0; c < 8; ++c) {
            const int x = 7 + c, y = 9 + r;
            EXPECT_EQ(pointer().under_save[r * 8 + c], pattern(x, y)) << c << "," << r;
            const char art = ARROW_ON_2[r][c];
            const int shown = art == 'F' ? 0x0F : art == '.' ? 0x00 : pattern(x, y);
            EXPECT_EQ(session().screen_pixel(x, y), shown) << c << "," << r;
            EXPECT_EQ(session().copy_pixel(x, y), shown) << c << "," << r;
        }
    }
    table().set_cursor(0, 0, 0);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) ASSERT_EQ(session().screen_pixel(x, y), pattern(x, y)) << x << "," << y;
    }
    expect_screen_equals_copy();
}

TEST_F(PointerTest, ShowingAndHidingLeavesXorContentExactlyAsBefore) {
    for (std::uint8_t crosshair : {0, 1}) {
        for (std::uint16_t style : {LINE_SOLID, LINE_DASHED}) {
            SetUp();
            driver().draw.line_style = style;
            table().set_colour(5);
            table().fill_block(50, 50, 300, 200);
            table().set_mode_xor();
            table().set_colour(12);
            for (Word y = 40; y < 220; y += 7) table().draw_line(40, y, 320, static_cast<Word>(y + 30));
            const host::Picture screen_before = screen(), copy_before = copy();
            table().set_crosshair(crosshair);
            const Word W = SCREEN_WIDTH, H = SCREEN_HEIGHT;
            for (const auto& [x, y] : {std::pair<Word, Word>{100, 100},
                                       {101, 100},
                                       {101, 120},
                                       {0, 0},
                                       {W - 3, H - 2},
                                       {-5, 10},
                                       {W - 3, 60},
                                       {60, 60},
                                       {60, 60}}) {
                table().set_cursor(1, x, y);
                expect_screen_equals_copy();
            }
            table().set_cursor(0, 0, 0);
            EXPECT_EQ(screen().pixels, screen_before.pixels) << int(crosshair) << " " << style;
            EXPECT_EQ(copy().pixels, copy_before.pixels) << int(crosshair) << " " << style;
        }
    }
}

TEST_F(PointerTest, ChangesTheDrawingStateOnlyWithTheCrosshair) {
    table().set_mode_xor_mono();
    table().set_colour(3);
    table().move_to(7, 9);
    const DrawState before = driver().draw;
    table().set_cursor(1, 100, 50);
    table().set_cursor(1, 110, 60);
    table().set_cursor(0, 0, 0);
    EXPECT_EQ(driver().draw.colour, before.colour);
    EXPECT_EQ(driver().draw.pixel_value, before.pixel_value);
    EXPECT_EQ(driver().draw.write_mode, before.write_mode);
    EXPECT_EQ(driver().draw.colour_map, before.colour_map);
    EXPECT_EQ(driver().draw.pos_x, 7);
    EXPECT_EQ(driver().draw.pos_y, 9);

    table().set_crosshair(1);
    table().set_mode_xor_mono();
    table().set_cursor(1, 100, 50);
    EXPECT_EQ(driver().draw.colour, 8);
    EXPECT_EQ(driver().draw.pixel_value, 7);
    EXPECT_EQ(driver().draw.write_mode, WRITE_OR);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(driver().draw.colour_map[i], i);
    EXPECT_EQ(driver().draw.pos_x, SCREEN_WIDTH - 1);
    EXPECT_EQ(driver().draw.pos_y, 50);
}

// The background goes back with the transform in force at that moment; the host is to hide the
// pointer before it changes it. Whatever the change, nothing is written off the screen.
TEST_F(PointerTest, PutsTheBackgroundBackWithTheTransformInForceAndOnTheScreenOnly) {
    background_2(0, 0, 40, 40);
    table().set_cursor(1, 20, 20);
    table().set_screen_offset(2, 0);
    table().set_cursor(0, 0, 0);
    EXPECT_EQ(region(20, 20, 10, 2), (Rows{"F.22222222", "FF22222222"}));

    open_plain();
    watch_off_screen();
    background_2(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    table().set_colour(9);
    table().fill_block(0, 0, 10, 20);  // the pointer's background: 9 over 2 gives B
    table().set_cursor(1, 0, 0);
    table().set_screen_offset(SCREEN_WIDTH - 3, SCREEN_HEIGHT - 2);
    table().set_cursor(0, 0, 0);
    EXPECT_EQ(region(SCREEN_WIDTH - 5, SCREEN_HEIGHT - 3, 5, 3), (Rows{"22222", "22BBB", "22BBB"}));
    EXPECT_EQ(region(0, 0, 3, 2), (Rows{"F.B", "FF."}));  // the arrow stays where it was drawn
    table().set_screen_offset(-6, -14);
    table().set_cursor(1, 0, 0);  // mapped off the screen: nothing to show
    EXPECT_EQ(pointer().under_h, 0);
    table().set_cursor(1, 5, 5);
    table().set_screen_offset(32767, 32767);  // the saved rectangle's far corner past 16 bits
    table().set_cursor(0, 0, 0);
    expect_nothing_off_screen();
    EXPECT_TRUE(machine().faults().empty());
    expect_screen_equals_copy();
}

// After the pointer was taken away it records -1; a crosshair shown at -1 is still drawn, so that
// the lines erased next time were really there.
TEST_F(PointerTest, CrosshairAtMinusOneIsDrawnAndErasedLikeAnyOther) {
    table().set_window(-10, -10, SCREEN_WIDTH - 11, SCREEN_HEIGHT - 11);
    table().set_screen_offset(0, 0);
    table().set_crosshair(1);
    table().set_cursor(1, -1, -1);
    EXPECT_EQ(session().screen_pixel(9, 0), 7);
    EXPECT_EQ(session().screen_pixel(0, 9), 7);
    table().set_cursor(1, 50, -1);
    EXPECT_EQ(session().screen_pixel(9, 0), 0);
    EXPECT_EQ(session().screen_pixel(60, 0), 7);
    EXPECT_EQ(session().screen_pixel(0, 9), 7);
    table().set_cursor(0, 0, 0);
    EXPECT_EQ(lit_count(), 0);
}

}  // namespace
