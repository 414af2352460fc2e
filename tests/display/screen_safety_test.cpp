// Whatever window, offset and scale the host sets, drawing stays on the screen: nothing lands in
// video memory past it or in the save surface, and a window far larger than the screen costs no
// more than the screen itself.
#include <gtest/gtest.h>

#include <tuple>

#include "display/core/screen_clip.h"
#include "tests/display/driver_fixture.h"

namespace {

using namespace vesadisp;
using test::DriverTest;

constexpr Word W = SCREEN_WIDTH, H = SCREEN_HEIGHT;

struct LineCase {
    Word x_1, y_1, x_2, y_2;
    bool visible;
    Word cx_1, cy_1, cx_2, cy_2;  // the ends once cut, when visible
};

// Lines on the screen come back unchanged; others are cut at the edges they cross.
constexpr LineCase LINE_CASES[] = {
    {0, 0, W - 1, H - 1, true, 0, 0, W - 1, H - 1},
    {10, 20, 10, 20, true, 10, 20, 10, 20},
    {-10, 5, 20, 5, true, 0, 5, 20, 5},
    {5, -100, 5, 30000, true, 5, 0, 5, H - 1},
    {-100, -100, 100, 100, true, 0, 0, 100, 100},
    {0, 0, 2000, 2000, true, 0, 0, H - 1, H - 1},
    {-32768, -32768, 32767, 32767, true, 0, 0, H - 1, H - 1},
    {32767, -32768, -32768, 32767, false, 0, 0, 0, 0},  // passes above the top left corner
    {W, 0, W + 10, H, false, 0, 0, 0, 0},
    {-5, 10, -1, 400, false, 0, 0, 0, 0},
    {0, H, W - 1, H, false, 0, 0, 0, 0},
};

TEST(ScreenClip, CutsLinesToTheScreen) {
    for (const LineCase& c : LINE_CASES) {
        Word x_1 = c.x_1, y_1 = c.y_1, x_2 = c.x_2, y_2 = c.y_2;
        const bool visible = clip_line_to_screen(x_1, y_1, x_2, y_2);
        EXPECT_EQ(visible, c.visible) << c.x_1 << "," << c.y_1 << " " << c.x_2 << "," << c.y_2;
        if (visible && c.visible) {
            EXPECT_EQ(std::tie(x_1, y_1, x_2, y_2), std::tie(c.cx_1, c.cy_1, c.cx_2, c.cy_2))
                << c.x_1 << "," << c.y_1 << " " << c.x_2 << "," << c.y_2;
        }
    }
}

TEST(ScreenClip, CutsRectanglesAndRunsToTheScreen) {
    Word x1 = -5, y1 = 470, x2 = 10, y2 = 9000;
    EXPECT_TRUE(clip_rect_to_screen(x1, y1, x2, y2));
    EXPECT_EQ(std::tie(x1, y1, x2, y2), std::make_tuple(Word{0}, Word{470}, Word{10}, Word{H - 1}));
    x1 = 5, y1 = 5, x2 = 4, y2 = 10;  // corners out of order
    EXPECT_FALSE(clip_rect_to_screen(x1, y1, x2, y2));
    x1 = 0, y1 = 0, x2 = 100, y2 = 100;  // with a clip rectangle of its own
    EXPECT_TRUE(clip_rect_to_screen(x1, y1, x2, y2, ScreenRect{20, -10, 30, 4000}));
    EXPECT_EQ(std::tie(x1, y1, x2, y2), std::make_tuple(Word{20}, Word{0}, Word{30}, Word{100}));

    std::int32_t a = 70000, b = -70000;
    EXPECT_TRUE(clip_row_to_screen(a, b, H - 1));
    EXPECT_EQ(std::tie(a, b), std::make_tuple(0, W - 1));
    EXPECT_FALSE(clip_row_to_screen(a, b, H));
    a = 3, b = 9;
    EXPECT_FALSE(clip_column_to_screen(-1, a, b));
}

class ScreenSafetyTest : public DriverTest {
protected:
    void SetUp() override {
        open_plain("default", 4);
        watch_off_screen();
    }
};

TEST_F(ScreenSafetyTest, BlocksOfAWindowLargerThanTheScreenFillOnlyTheScreen) {
    table().set_window(0, 0, 32767, 32767);
    table().set_colour(3);
    const std::uint64_t moves = counters().xms_moves;
    table().fill_block(0, 0, 32767, 32767);
    table().invert_block(-32768, 100, 32767, 100);
    table().clear_block(W - 2, H - 2, 32767, 32767);
    EXPECT_EQ(lit_count(), W * H - 4);
    EXPECT_EQ(region(W - 3, H - 3, 3, 3), (std::vector<std::string>{"333", "3..", "3.."}));
    EXPECT_EQ(region(0, 100, 2, 1)[0], "CC");
    // about a fetch and a write-back of the screen's chunks per block, not 16,000 screens of them
    const std::uint64_t chunks = (std::uint64_t{W} * H + CHUNK_BYTES - 1) / CHUNK_BYTES;
    EXPECT_LE(counters().xms_moves - moves, 3 * 2 * chunks);
    expect_nothing_off_screen();
    expect_screen_equals_copy();
}

TEST_F(ScreenSafetyTest, ABlockBelowTheScreenDoesNotSpoilTheSavedBlock) {
    table().set_colour(5);
    table().fill_block(0, 0, 9, 9);
    table().save_block(0, 0, 9, 9);
    watch_off_screen();
    table().set_screen_offset(0, H);  // the window now maps just below the screen
    table().set_colour(2);
    table().fill_block(0, 0, 9, 9);
    expect_nothing_off_screen();
    table().set_screen_offset(0, 0);
    table().clear_block(0, 0, 9, 9);
    table().restore_block();
    EXPECT_EQ(region(0, 0, 11, 2), (std::vector<std::string>{"5555555555.", "5555555555."}));
    expect_screen_equals_copy();
}

TEST_F(ScreenSafetyTest, LinesOfAWindowLargerThanTheScreenStopAtItsEdges) {
    table().set_window(0, 0, 2000, 2000);
    table().set_colour(1);
    table().draw_line(0, 0, 2000, 2000);
    table().draw_line(0, 7, 2000, 7);
    table().draw_line(3, 0, 3, 2000);
    table().draw_line(W, 0, W + 10, 2000);  // wholly right of the screen
    for (int i = 0; i < H; ++i) ASSERT_EQ(session().screen_pixel(i, i), 1) << i;
    EXPECT_EQ(lit_count(), H + W + H - 3);
    table().draw_dashed_line(2000, 1000, 0, 10);
    table().draw_bold_line(10, 2000, 10, -10);
    expect_nothing_off_screen();
    expect_screen_equals_copy();
}

TEST_F(ScreenSafetyTest, OffsetsAndScalesThatMapPastTheScreenStayOnIt) {
    struct Setting {
        Word offset_x, offset_y;
        UWord scale;
    };
    constexpr Setting SETTINGS[] = {{-300, -300, 1},   {600, 450, 1},  {-20000, 20000, 1},
                                    {32000, 32000, 1}, {-100, 300, 2}, {300, -100, 4}};
    table().set_window(-32768, -32768, 32767, 32767);
    table().set_mode_xor();
    for (const Setting& s : SETTINGS) {
        table().set_screen_offset(s.offset_x, s.offset_y);
        table().set_scale(s.scale);
        table().set_colour(static_cast<Byte>(s.scale + 4));
        table().fill_block(-32768, -32768, 32767, 32767);
        table().draw_line(-32768, 0, 32767, 100);
        table().draw_dashed_line(0, -32768, 100, 32767);
        table().draw_bold_line(-500, -500, 500, 400);
    }
    expect_nothing_off_screen();
    expect_screen_equals_copy();
}

// Before open_display and after close_display there is no TransferBuffer: a drawing call must
// not move a page of the copy over the interrupt table or write through a window.
TEST_F(DriverTest, DrawingWhileTheDisplayIsClosedTouchesNothing) {
    boot();
    auto low_memory = [this] {
        std::vector<std::uint8_t> bytes(0x500);
        for (std::uint16_t i = 0; i < bytes.size(); ++i) bytes[i] = machine().read8(0, i);
        return bytes;
    };
    const auto before = low_memory();
    auto draw_everything = [this] {
        table().set_colour(5);
        table().draw_line(0, 0, 100, 100);
        table().fill_block(0, 0, 300, 300);
        table().save_block(0, 0, 10, 10);
        table().restore_block();
        table().set_cursor(1, 50, 50);
        table().set_crosshair(0xFF);
        table().set_cursor(1, 60, 60);
    };
    draw_everything();
    ASSERT_EQ(open(1), 0);
    table().close_display();
    draw_everything();
    EXPECT_EQ(low_memory(), before);
    EXPECT_EQ(counters().video_writes_off_screen, 0u);
    EXPECT_EQ(counters().xms_failed_moves, 0u);
    EXPECT_TRUE(machine().faults().empty());
}

}  // namespace
