// Clearing, filling, inverting, saving and restoring rectangles.
#include <gtest/gtest.h>

#include "display/core/pixel.h"
#include "tests/display/driver_fixture.h"

namespace {

using namespace vesadisp;
using test::DriverTest;

class BlockTest : public DriverTest {
protected:
    void SetUp() override { open_plain(); }
    // Writes v into the picture copy at (x, y), then plots there in XOR mode with colour 0 so that
    // the screen pixel takes the copy's value; it ends in OR mode, which the first fill in
    // CombinesByTheWriteModeAndInverts relies on (3 OR 4 = 7).
    void set_pixel(int x, int y, std::uint8_t v) {
        table().set_mode_xor();
        table().set_colour(0);
        const FarPtr copy = frame_address(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));
        machine().write8(copy.segment, copy.offset, v);
        plot_pixel(static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y));  // XOR 0: copy to screen
        table().set_mode_or();
    }
    // Tiles of many colours, so that every bank and page of the screen holds a picture of its own
    // and a page put back in the wrong place (or not at all) shows.
    void draw_tiles() {
        // At 640 by 480 each tile is 40 by 30 pixels; the colour 1 + (7 tx + 3 ty) % 15 lies in 1
        // to 15, so no tile looks like a cleared screen.
        constexpr int TILES = 16, W = SCREEN_WIDTH / TILES, H = SCREEN_HEIGHT / TILES;
        for (int ty = 0; ty < TILES; ++ty) {
            for (int tx = 0; tx < TILES; ++tx) {
                table().set_colour(static_cast<Byte>(1 + (tx * 7 + ty * 3) % 15));
                table().fill_block(static_cast<Word>(tx * W), static_cast<Word>(ty * H),
                                   static_cast<Word>(tx * W + W - 1), static_cast<Word>(ty * H + H - 1));
            }
        }
    }
    // The whole screen as pixel values, compared whole against a later one after a save and
    // restore.
    std::vector<std::uint8_t> screen() { return host::screen_picture(session())->pixels; }
};

TEST_F(BlockTest, ClearsTheRectangleWithItsCornersIncluded) {
    table().set_colour(2);
    table().fill_block(0, 0, 20, 30);
    table().clear_block(10, 10, 5, 20);  // corners out of order: nothing
    // Both corners count, so the filled block holds 21 by 31 = 651 lit pixels.
    EXPECT_EQ(lit_count(), 21 * 31);
    table().clear_block(5, 10, 10, 20);
    // Columns 5 to 10 and rows 10 to 20 are cleared, 6 by 11 = 66 pixels, and the rows and columns
    // just outside stay lit.
    EXPECT_EQ(lit_count(), 21 * 31 - 6 * 11);
    EXPECT_EQ(region(4, 9, 8, 1)[0], "22222222");
    EXPECT_EQ(region(4, 10, 8, 1)[0], "2......2");
    EXPECT_EQ(region(4, 20, 8, 2), (std::vector<std::string>{"2......2", "22222222"}));
    expect_screen_equals_copy();
}

TEST_F(BlockTest, ClampsToTheWindowAndIgnoresWhatIsOutside) {
    // The window spans screen pixels 10 to 19 across and 10 to 14 down, so the first fill is cut
    // to rows 12 to 14 of that span.
    table().set_window(10, 10, 19, 14);
    table().set_screen_offset(10, 10);
    table().set_colour(1);
    table().fill_block(0, 12, 100, 100);
    table().fill_block(20, 0, 30, 30);  // right of the window
    table().fill_block(0, 0, 30, 9);    // above it
    // Only rows 12 to 14 are lit, across columns 10 to 19; the border of the region shows that the
    // fill stayed inside the window.
    EXPECT_EQ(region(9, 11, 12, 5), (std::vector<std::string>{"............", ".1111111111.", ".1111111111.",
                                                              ".1111111111.", "............"}));
}

TEST_F(BlockTest, CombinesByTheWriteModeAndInverts) {
    // OR with 4 turns 0x03 into 0x07, and XOR with 4 turns 0x07 into 0x03.
    set_pixel(1, 1, 0x03);
    set_pixel(2, 1, 0x07);
    table().set_colour(4);
    table().fill_block(1, 1, 1, 1);
    EXPECT_EQ(session().screen_pixel(1, 1), 0x07);
    table().set_mode_xor();
    table().set_colour(4);
    table().fill_block(2, 1, 2, 1);
    EXPECT_EQ(session().screen_pixel(2, 1), 0x03);

    set_pixel(3, 1, 0x07);
    table().invert_block(3, 1, 3, 1);
    // A single inversion gives 0x08 from 0x07, the result of flipping the low four bits.
    EXPECT_EQ(session().screen_pixel(3, 1), 0x08);
    // Two inversions of the same rectangle cancel, so row 1 keeps the values 7, 3 and 8 set above.
    table().invert_block(0, 0, 5, 5);
    table().invert_block(0, 0, 5, 5);
    EXPECT_EQ(region(0, 1, 5, 1)[0], ".738.");
    expect_screen_equals_copy();
}

TEST_F(BlockTest, SaveAndRestorePutTheOldPixelsBack) {
    table().set_colour(6);
    table().fill_block(90, 90, 210, 160);
    table().set_colour(1);
    table().draw_line(100, 100, 199, 149);
    // The region reaches 5 pixels beyond each side of the saved block and lies inside the colour 6
    // fill.
    const auto before = region(95, 95, 110, 60);

    table().save_block(100, 100, 199, 149);
    table().set_colour(9);
    table().fill_block(0, 0, 300, 300);
    table().restore_block();
    auto after = region(95, 95, 110, 60);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 110; ++x) {
            // Indices 5 to 104 across and 5 to 54 down are the saved block; every pixel outside it
            // must show the later full fill.
            const bool inside = x >= 5 && x < 105 && y >= 5 && y < 55;
            ASSERT_EQ(after[y][x], inside ? before[y][x] : 'F') << x << "," << y;
        }
    }
    expect_screen_equals_copy();

    table().fill_block(0, 0, 300, 300);
    table().restore_block();  // nothing saved any more
    // (150, 120) lies inside the old block, so it still shows the fill: the first restore used up
    // the save.
    EXPECT_EQ(region(150, 120, 1, 1)[0], "F");
}

TEST_F(BlockTest, EmptySaveMarksABlockThatRestoresNothing) {
    // The corners are out of order, so the save is marked valid but holds nothing, and the restore
    // only clears the mark.
    table().save_block(10, 10, 5, 20);
    EXPECT_TRUE(driver().saved_block.valid);
    table().set_colour(3);
    table().fill_block(0, 0, 30, 30);
    table().restore_block();
    EXPECT_FALSE(driver().saved_block.valid);
    // The 31 by 31 fill stays whole because the restore drew nothing.
    EXPECT_EQ(lit_count(), 31 * 31);
}

TEST_F(BlockTest, SaveBlockOutsideTheScreenIsCutToIt) {
    draw_tiles();
    const std::vector<std::uint8_t> picture = screen();
    const std::uint64_t moved = counters().xms_bytes_moved;
    // The left edge is cut to 0 and the bottom edge to the last screen row; the growth in XMS
    // traffic shows that picture pages were read for the save.
    table().save_block(-100, -100, 2000, 2000);
    EXPECT_EQ(driver().saved_block.left, 0);
    EXPECT_EQ(driver().saved_block.bottom, SCREEN_HEIGHT - 1);
    EXPECT_GT(counters().xms_bytes_moved, moved);
    table().clear_block(0, 0, 639, 479);
    table().restore_block();
    EXPECT_TRUE(screen() == picture) << "the restored screen differs from the saved one";
    table().save_block(700, 500, 800, 600);  // wholly outside: nothing copied
    table().restore_block();
    EXPECT_TRUE(machine().faults().empty());
    expect_screen_equals_copy();
}

TEST_F(BlockTest, IgnoreBlockChangesNothing) {
    table().set_colour(4);
    table().fill_block(0, 0, 3, 3);
    const auto before = region(0, 0, 8, 8);
    const pc::Counters c = counters();
    // Neither pixels nor the XMS move count change.
    table().ignore_block(1, 2, 3, 4);
    EXPECT_EQ(region(0, 0, 8, 8), before);
    EXPECT_EQ(counters().xms_moves, c.xms_moves);
}

}  // namespace
