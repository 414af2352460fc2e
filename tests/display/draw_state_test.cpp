// Colours, write modes, scale table, the state stack and the small state operations.
#include <gtest/gtest.h>

#include "display/core/draw_state.h"
#include "tests/display/driver_fixture.h"

namespace {

using namespace vesadisp;
using test::DriverTest;

class DrawStateTest : public DriverTest {
protected:
    void SetUp() override { open_plain("default", 2); }
    // Reads entry j of the scale table, a 16-bit word at the table's offset plus 2 j.
    std::uint16_t table_entry(std::uint16_t j) {
        const FarPtr t = driver().blocks.scale_table;
        return machine().read16(t.segment, static_cast<std::uint16_t>(t.offset + 2 * j));
    }
    // Fills the 32768 words of the table's segment, from offset 0, with 0xEEEE, so that any entry
    // that set_scale leaves alone still reads 0xEEEE.
    void poison_table() {
        const FarPtr t = driver().blocks.scale_table;
        for (std::uint32_t j = 0; j < 32768; ++j)
            machine().write16(t.segment, static_cast<std::uint16_t>(2 * j), 0xEEEE);
    }
};

TEST_F(DrawStateTest, ColoursMapThroughThePixelMap) {
    struct Case {
        Byte set;
        Byte colour, pixel;
    };
    // Colours 7 and 8 swap through the pixel map, while 0 and 15 map to themselves.
    for (const Case c : {Case{0, 0, 0}, Case{7, 7, 8}, Case{8, 8, 7}, Case{15, 15, 15}}) {
        table().set_colour(c.set);
        EXPECT_EQ(driver().draw.colour, c.colour);
        EXPECT_EQ(driver().draw.pixel_value, c.pixel);
    }
}

TEST_F(DrawStateTest, ARejectedColourIsReportedOnceAndChangesNothing) {
    table().set_colour(5);
    // 16 is out of range: the colour stays 5, the next get_colour returns 0xFF once, and the call
    // after it returns 5 again.
    table().set_colour(16);
    EXPECT_EQ(driver().draw.colour, 5);
    EXPECT_EQ(table().get_colour(), 0xFF);
    EXPECT_EQ(table().get_colour(), 5);
}

TEST_F(DrawStateTest, MonoModeMapsEveryColourButZeroTo15) {
    table().set_colour(3);
    table().set_mode_xor_mono();
    EXPECT_EQ(driver().draw.pixel_value, 15);
    EXPECT_EQ(driver().draw.write_mode, WRITE_XOR);
    EXPECT_EQ(table().get_colour(), 3);  // unchanged until the next set_colour
    table().set_colour(5);
    EXPECT_EQ(table().get_colour(), 15);
    table().set_colour(0);
    EXPECT_EQ(table().get_colour(), 0);
    table().set_mode_or();
    table().set_colour(5);
    EXPECT_EQ(table().get_colour(), 5);
    EXPECT_EQ(driver().draw.write_mode, WRITE_OR);
}

TEST_F(DrawStateTest, SetScaleFillsTheTableUpToTheSpan) {
    struct Case {
        UWord scale;
        std::uint32_t filled;  // entries j / s below this, untouched above
    };
    // The span is 640 times the scale, cut to the largest multiple of the scale that fits in 32768
    // entries: 50 gives 32000, 60 gives 546 x 60 = 32760, and 2 gives 1280.
    for (const Case c : {Case{50, 32000}, Case{60, 32760}, Case{2, 1280}}) {
        poison_table();
        // Setting scale 1 first matters because setting the scale already in force leaves the
        // table alone.
        table().set_scale(1);
        table().set_scale(c.scale);
        // Checks the first entries, both sides of the first step and the last entry filled, where
        // each entry should equal j / scale.
        for (std::uint32_t j : {0u, 1u, c.scale - 1u, static_cast<std::uint32_t>(c.scale), c.filled - 1}) {
            EXPECT_EQ(table_entry(static_cast<std::uint16_t>(j)), j / c.scale) << c.scale << " entry " << j;
        }
        EXPECT_EQ(table_entry(static_cast<std::uint16_t>(c.filled)), 0xEEEE) << c.scale;
    }
}

TEST_F(DrawStateTest, ScaleOneOrTheSameScaleLeavesTheTableAlone) {
    table().set_scale(4);
    poison_table();
    table().set_scale(4);
    EXPECT_EQ(table_entry(9), 0xEEEE);
    table().set_scale(1);
    EXPECT_EQ(table_entry(9), 0xEEEE);
    EXPECT_EQ(table().get_scale(), 1);
}

TEST_F(DrawStateTest, NinePushesAndPopsKeepEightStates) {
    for (Word i = 1; i <= 9; ++i) {
        table().move_to(i, -i);
        table().push_state();
    }
    // The ninth push is refused, so the depth stops at 8.
    EXPECT_EQ(driver().draw.state_depth, 8);
    std::vector<Word> popped;
    for (int i = 0; i < 9; ++i) {
        table().move_to(100, 100);
        table().pop_state();
        popped.push_back(driver().draw.pos_x);
    }
    // The pops return x = 8 down to 1; the ninth finds the stack empty and leaves the 100 just
    // set.
    EXPECT_EQ(popped, (std::vector<Word>{8, 7, 6, 5, 4, 3, 2, 1, 100}));
    EXPECT_EQ(driver().draw.state_depth, 0);
}

TEST_F(DrawStateTest, PopRestoresScaleTableWindowOffsetAndColour) {
    table().set_scale(2);
    table().set_window(-10, -20, 300, 400);
    table().set_screen_offset(5, 6);
    table().set_colour(7);
    table().push_state();
    table().set_scale(4);
    table().set_window(0, 0, 1, 1);
    table().set_screen_offset(0, 0);
    table().set_colour(9);
    table().set_mode_xor_mono();
    table().pop_state();

    EXPECT_EQ(table().get_scale(), 2);
    // The table is rebuilt for scale 2 up to its last entry, 1279.
    for (std::uint16_t j : {0, 1, 2, 3, 9, 1279}) EXPECT_EQ(table_entry(j), j / 2) << j;
    EXPECT_EQ(driver().draw.win_x_low, -10);
    EXPECT_EQ(driver().draw.win_y_high, 400);
    EXPECT_EQ(driver().draw.screen_off_y, 6);
    EXPECT_EQ(driver().draw.colour, 15);  // mapped again through the mono map in force
}

TEST_F(DrawStateTest, SmallStateOperations) {
    table().set_long_window(-5, -6, 70000, 80000, 5);
    // The half scale is taken as unsigned: 5 gives 2, and -1, read as 0xFFFFFFFF, gives
    // 0x7FFFFFFF.
    EXPECT_EQ(driver().draw.long_half_scale, 2u);
    table().set_long_window(0, 0, 1, 1, -1);
    EXPECT_EQ(driver().draw.long_half_scale, 0x7FFFFFFFu);

    table().move_to(32767, -32768);
    // Coordinates are 16-bit and wrap: 32767 + 1 becomes -32768, and -32768 - 1 becomes 32767.
    table().move_by(1, -1);
    EXPECT_EQ(driver().draw.pos_x, -32768);
    EXPECT_EQ(driver().draw.pos_y, 32767);

    const FarPtr x = session().host_alloc(2), y = session().host_alloc(2);
    // The largest screen coordinates, 639 and 479, are written into two words allocated in the
    // host session.
    table().get_screen_max({x}, {y});
    EXPECT_EQ(session().read_word(x), 639);
    EXPECT_EQ(session().read_word(y), 479);
}

TEST_F(DriverTest, OpenDisplayResetsTheStateItOwns) {
    open_plain();
    table().set_colour(3);
    // Scale 0, a pushed state and XOR mode are all left in place, to show that open_display resets
    // them.
    table().set_scale(0);
    table().push_state();
    table().set_mode_xor();
    ASSERT_EQ(open(1), 0);
    EXPECT_EQ(driver().draw.colour, 15);
    EXPECT_EQ(driver().draw.pixel_value, 3);  // left as it was
    EXPECT_EQ(table().get_scale(), 1);
    EXPECT_EQ(driver().draw.state_depth, 0);
    EXPECT_EQ(driver().draw.write_mode, WRITE_OR);
}

}  // namespace
