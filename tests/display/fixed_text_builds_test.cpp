// Compiled once per resolution build: the version text, and screens full of text over every bank
// and page boundary.
#include <gtest/gtest.h>

#include <cstring>

#include "display/core/build_config.h"
#include "tests/display/driver_fixture.h"
#include "tests/display/fixed_text_picture.h"

namespace {

using namespace vesadisp;
using test::DriverTest;
using Rows = std::vector<std::string>;

TEST_F(DriverTest, DrawVersionDrawsTheVersionTextAtWorldPoint0_28) {
    open_plain();
    table().set_colour(10);
    table().move_to(7, 9);
    table().draw_version();
    ASSERT_EQ(std::strlen(VERSION_TEXT), 53u);
    Rows expected = test::blank_screen(SCREEN_WIDTH, SCREEN_HEIGHT);
    test::paint(expected, test::fixed_text_picture(VERSION_TEXT, 'A'), 0, 19, {0, 0, 9999, 9999});
    EXPECT_EQ(region(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), expected);
    EXPECT_EQ(driver().draw.pos_x, 7);
    EXPECT_EQ(driver().draw.pos_y, 9);

    // Clipped to the world window like any other text.
    table().clear_block(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    table().set_window(0, 0, 99, 24);
    table().draw_version();
    expected = test::blank_screen(SCREEN_WIDTH, SCREEN_HEIGHT);
    test::paint(expected, test::fixed_text_picture(VERSION_TEXT, 'A'), 0, 19, {0, 0, 99, 24});
    EXPECT_EQ(region(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), expected);
    expect_screen_equals_copy();
}

class FullScreenTextTest : public DriverTest, public ::testing::WithParamInterface<const char*> {};

// Every cell of the screen written, each band of rows one text from the left edge (the last band
// cut by the screen's bottom edge), the 224 codes and two control codes in turn: the bank and page
// steps of the row walk land inside cells.
TEST_P(FullScreenTextTest, CellsCrossBanksAndPagesInOrAndXorMode) {
    open_plain(GetParam());
    table().set_colour(13);
    const int columns = SCREEN_WIDTH / 8, bands = (SCREEN_HEIGHT + 9) / 10;
    std::vector<std::string> lines;
    for (int band = 0; band < bands; ++band) {
        std::string line;
        for (int i = 0; i < columns; ++i) line += static_cast<char>(0x1E + (band * columns + i) % 0xE2);
        lines.push_back(line);
    }
    const auto draw_all = [&] {
        for (int band = 0; band < bands; ++band) {
            const std::string& line = lines[static_cast<std::size_t>(band)];
            const FarPtr text = session().host_bytes(line);
            table().draw_fixed_cstring_at(0xFFFF, FarCString{text}, 0, static_cast<Word>(band * 10 + 9));
            session().release_host_memory();
        }
    };
    Rows expected = test::blank_screen(SCREEN_WIDTH, SCREEN_HEIGHT);
    for (int band = 0; band < bands; ++band) {
        test::paint(expected, test::fixed_text_picture(lines[static_cast<std::size_t>(band)], 'D'), 0, band * 10,
                    {0, 0, 9999, 9999});
    }
    draw_all();
    EXPECT_EQ(region(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), expected);
    expect_screen_equals_copy();

    table().set_mode_xor();
    table().set_colour(13);
    draw_all();
    draw_all();
    EXPECT_EQ(region(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT), expected);  // XOR twice restores everything
    draw_all();
    EXPECT_EQ(lit_count(), 0);  // and once more takes the text away again
    expect_screen_equals_copy();
    EXPECT_TRUE(machine().faults().empty());
}

INSTANTIATE_TEST_SUITE_P(Cards, FullScreenTextTest, ::testing::Values("default", "gran4k", "wide-lines"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name) ch = ch == '-' ? '_' : ch;
                             return name;
                         });

}  // namespace
