// One-bit images: the size rule, the bit layout, the eight orientations, clipping at the window's
// edge, the position after the call, and rows that wrap round inside their segment.
#include <gtest/gtest.h>

#include <tuple>

#include "display/vector/bitmap.h"
#include "tests/display/driver_fixture.h"

namespace {

using namespace vesadisp;
using test::DriverTest;
using Rows = std::vector<std::string>;

class BitmapTest : public DriverTest {
protected:
    void SetUp() override {
        open_plain();
        table().set_colour(15);
    }
    // The image's bytes in hexadecimal, spaces between rows: "F00F 8001".
    FarBits bits(std::string hex) {
        std::erase(hex, ' ');
        std::string bytes;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        }
        return FarBits{session().host_bytes(bytes)};
    }
    // Stamps at (x, y) with the position moved there first.
    void stamp_at(Word x, Word y, const std::string& hex, Word rows, Word bytes_per_row, Word last_col, Word last_row,
                  Byte orientation) {
        table().move_to(0, 0);
        table().draw_bitmap(bits(hex), rows, bytes_per_row, x, y, last_col, last_row, orientation);
    }
};

TEST_F(BitmapTest, AZeroProductTakesTheSizeFromTheByteCounts) {
    stamp_at(10, 10, "F00F 8001 FFFF", 3, 2, 0, 7, 0);  // 0 x 7 = 0: 16 x 3 instead of 1 x 8
    EXPECT_EQ(region(9, 9, 18, 5), (Rows{"..................", ".FFFF........FFFF.", ".F..............F.",
                                         ".FFFFFFFFFFFFFFFF.", ".................."}));
    expect_screen_equals_copy();
}

TEST_F(BitmapTest, RowsStartOnNewBytesAndTheRestOfTheLastByteIsSkipped) {
    stamp_at(10, 10, "FFFF 007F C000", 0, 0, 9, 2, 0);  // 10 columns: two bytes a row
    EXPECT_EQ(region(10, 10, 16, 3), (Rows{"FFFFFFFFFF......", ".........F......", "FF.............."}));
}

TEST_F(BitmapTest, OrientationOnePutsColumnZeroAtTheBottom) {
    stamp_at(20, 20, "C0 20", 0, 0, 2, 1, 1);  // 3 x 2: row 0 "##.", row 1 "..#"
    EXPECT_EQ(region(20, 20, 3, 4), (Rows{".F.", "F..", "F..", "..."}));
}

// One image that no turn or mirror maps onto itself:
//   ###.
//   #...
//   #..#
TEST_F(BitmapTest, EachOrientationPlacesTheImageAsItsTableSays) {
    const Rows expected[8] = {
        {"###.", "#...", "#..#"},      // as stored
        {"..#", "#..", "#..", "###"},  // a quarter turn: the top row runs up the left side
        {"#..#", "...#", ".###"},      // a half turn
        {"###", "..#", "..#", "#.."},  // three quarters
        {".###", "...#", "#..#"},      // mirrored left to right
        {"###", "#..", "#..", "..#"},  // rows become columns
        {"#..#", "#...", "###."},      // upside down
        {"#..", "..#", "..#", "###"},  // rows become columns, both ways reversed
    };
    for (Byte o = 0; o < 8; ++o) {
        for (Byte clipped : {Byte{0}, BITMAP_CLIPPED}) {
            SetUp();
            PixelState& p = driver().pixels;
            std::tie(p.clip_x_low, p.clip_x_high, p.clip_y_low, p.clip_y_high) =
                std::tuple(0, SCREEN_WIDTH - 1, 0, SCREEN_HEIGHT - 1);
            stamp_at(30, 40, "E0 80 90", 0, 0, 3, 2, static_cast<Byte>(o | clipped));
            const Rows& e = expected[o];
            Rows want = e;
            for (std::string& row : want) {
                for (char& c : row) c = c == '#' ? 'F' : '.';
            }
            EXPECT_EQ(region(30, 40, static_cast<int>(e[0].size()), static_cast<int>(e.size())), want)
                << "orientation " << int(o | clipped);
            EXPECT_EQ(lit_count(), 6) << "orientation " << int(o | clipped);
        }
    }
}

TEST_F(BitmapTest, AnImageAcrossTheWindowEdgeIsClippedThere) {
    table().set_window(10, 10, 100, 100);
    table().set_screen_offset(10, 10);  // world and screen coincide
    stamp_at(8, 20, "F0 F0 F0", 0, 0, 3, 2, 0);
    EXPECT_EQ(region(7, 19, 6, 5), (Rows{"......", "...FF.", "...FF.", "...FF.", "......"}));
    EXPECT_EQ(driver().pixels.clip_x_low, 10);
    EXPECT_EQ(driver().pixels.clip_y_low, 10);
    EXPECT_EQ(driver().pixels.clip_x_high, 100);
    EXPECT_EQ(driver().pixels.clip_y_high, 100);
    stamp_at(98, 99, "F0 F0 F0", 0, 0, 3, 2, 0);  // across the high corner
    EXPECT_EQ(region(97, 98, 6, 4), (Rows{"......", ".FFF..", ".FFF..", "......"}));

    // Wholly inside, it is drawn without clipping tests, whatever the clip rectangle holds; the
    // clipped orientations use the rectangle as it stands, even one turned inside out.
    driver().pixels.clip_x_high = 0;
    stamp_at(50, 50, "F0 F0 F0", 0, 0, 3, 2, 0);
    EXPECT_EQ(region(50, 50, 4, 3), (Rows{"FFFF", "FFFF", "FFFF"}));
    driver().pixels.clip_x_low = 63;
    driver().pixels.clip_x_high = 61;
    stamp_at(60, 50, "F0 F0 F0", 0, 0, 3, 2, BITMAP_CLIPPED);
    EXPECT_EQ(region(60, 50, 4, 3), (Rows{"....", "....", "...."}));
    expect_screen_equals_copy();
}

TEST_F(BitmapTest, ScaleMovesTheCornerButEachBitStaysOnePixel) {
    open_plain("default", 2);
    table().set_scale(2);
    table().set_window(0, 0, 1279, 959);
    table().set_colour(15);
    stamp_at(101, 40, "F0 F0 F0", 0, 0, 3, 2, 0);
    EXPECT_EQ(region(49, 19, 6, 5), (Rows{"......", ".FFFF.", ".FFFF.", ".FFFF.", "......"}));
    // Left of the window by 3 units: the corner maps to -1 and the first column is clipped away.
    table().set_window(100, 0, 1379, 959);
    stamp_at(97, 100, "F0 F0 F0", 0, 0, 3, 2, 0);
    EXPECT_EQ(region(0, 50, 5, 3), (Rows{"FFF..", "FFF..", "FFF.."}));
}

TEST_F(BitmapTest, ThePositionMovesEvenWhenNothingIsDrawn) {
    table().set_window(10, 10, 100, 100);
    table().move_to(200, 20);
    table().draw_bitmap(bits("FF"), 1, 1, 5, 0, 0, 0, 0);  // right of the window
    EXPECT_EQ(driver().draw.pos_x, 205);
    EXPECT_EQ(driver().draw.pos_y, 20);
    table().move_to(50, 50);
    table().draw_bitmap(bits("FF"), 1, 1, 5, 1, 0, 0, BITMAP_ORIENTATIONS);  // no such orientation
    table().draw_bitmap(bits("FF"), 0, 1, 0, 0, 0, 0, 0);                    // no rows
    EXPECT_EQ(driver().draw.pos_x, 55);
    EXPECT_EQ(driver().draw.pos_y, 51);
    EXPECT_EQ(lit_count(), 0);
}

TEST_F(BitmapTest, RowsPastTheEndOfTheSegmentWrapRoundInsideIt) {
    std::uint16_t segment = 0, largest = 0;
    ASSERT_EQ(machine().dos_allocate(0x1000, segment, largest), 0);  // a whole 64 KB segment
    machine().write8(segment, 0xFFFF, 0x81);
    machine().write8(segment, 0x0000, 0x3C);
    table().move_to(0, 0);
    table().draw_bitmap(FarBits{FarPtr{0xFFFF, segment}}, 0, 0, 10, 10, 7, 1, 0);
    EXPECT_EQ(region(10, 10, 8, 2), (Rows{"F......F", "..FFFF.."}));
}

// Out of the contract (a window larger than the screen), the image is still cut at the screen's
// edges: nothing wraps onto the next row or lands past the last one.
TEST_F(BitmapTest, StaysOnTheScreenWhateverTheWindow) {
    watch_off_screen();
    table().set_window(0, 0, 4000, 4000);
    const Word right = SCREEN_WIDTH - 4, bottom = SCREEN_HEIGHT - 1;
    stamp_at(right, bottom, "FFFF FFFF", 0, 0, 15, 1, 0);
    EXPECT_EQ(region(right - 1, bottom - 1, 5, 2), (Rows{".....", ".FFFF"}));
    EXPECT_EQ(lit_count(), 4);
    table().set_screen_offset(-32768, 32767);  // corners that would wrap round in 16 bits
    stamp_at(0, 0, "FFFF FFFF", 0, 0, 15, 1, 5);
    table().draw_bitmap(bits("FFFF"), 0, 0, 32767, 32767, 32767, 1, 0);
    EXPECT_EQ(lit_count(), 4);
    expect_nothing_off_screen();
    expect_screen_equals_copy();
}

}  // namespace
