// Dot grids: counts from the window's extent, steps in screen pixels, phases, and the cases where
// the divisions have no meaning or the dots would leave the screen.
#include <gtest/gtest.h>

#include "tests/display/driver_fixture.h"

namespace {

using namespace vesadisp;
using test::DriverTest;
using Points = std::vector<std::pair<int, int>>;

// Every x of xs on every y of ys, row by row.
Points grid(const std::vector<int>& xs, const std::vector<int>& ys) {
    Points p;
    for (int y : ys) {
        for (int x : xs) p.emplace_back(x, y);
    }
    return p;
}

std::vector<int> steps(int first, int step, int count) {
    std::vector<int> v;
    for (int k = 0; k < count; ++k) v.push_back(first + k * step);
    return v;
}

class DotGridTest : public DriverTest {
protected:
    void SetUp() override { open_plain("default", 4); }
    void window(Word x_low, Word y_low, Word x_high, Word y_high, std::uint16_t scale = 1) {
        table().set_scale(scale);
        table().set_window(x_low, y_low, x_high, y_high);
        table().set_colour(14);
    }
    Points all_lit() { return lit(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1); }
};

TEST_F(DotGridTest, DotsEverySpacingAcrossTheWindow) {
    window(0, 0, 100, 50);
    table().draw_dot_grid(10);
    EXPECT_EQ(all_lit(), grid(steps(0, 10, 11), steps(0, 10, 6)));
    EXPECT_EQ(session().screen_pixel(100, 50), 14);
    expect_screen_equals_copy();

    SetUp();
    window(200, 300, 300, 350);  // the low corner maps to the screen offset
    table().set_screen_offset(7, 5);
    table().draw_dot_grid(10);
    EXPECT_EQ(all_lit(), grid(steps(7, 10, 11), steps(5, 10, 6)));
}

TEST_F(DotGridTest, StepsInScreenPixelsWhileTheCountsStayInWorldUnits) {
    window(0, 0, 100, 50, 4);
    table().draw_dot_grid(10);  // a step of 10 / 4 = 2 pixels
    EXPECT_EQ(all_lit(), grid(steps(0, 2, 11), steps(0, 2, 6)));
}

TEST_F(DotGridTest, ASpacingBelowTheScaleStacksEveryDotOnTheOrigin) {
    window(0, 0, 6, 6, 4);
    table().set_screen_offset(3, 2);
    table().draw_dot_grid(3);  // 3 x 3 dots, step 0
    EXPECT_EQ(all_lit(), (Points{{3, 2}}));
    // By exclusive-or each dot counts: nine flip the pixel, eight (4 x 2) leave it.
    table().set_mode_xor();
    table().set_colour(14);
    table().draw_dot_grid(3);
    EXPECT_EQ(all_lit(), Points{});
    window(0, 0, 10, 4, 4);
    table().set_mode_xor();
    table().draw_dot_grid(3);
    EXPECT_EQ(all_lit(), Points{});
    expect_screen_equals_copy();
}

TEST_F(DotGridTest, PhasesStartTheGridInsideTheLowCorner) {
    window(0, 0, 100, 50);
    table().draw_dot_grid_from(10, 5, 3);  // (100 - 5) / 10 + 1 = 10 by (50 - 3) / 10 + 1 = 5
    EXPECT_EQ(all_lit(), grid(steps(5, 10, 10), steps(3, 10, 5)));

    SetUp();
    window(0, 0, 100, 50, 2);
    table().draw_dot_grid_from(10, 5, 3);  // from (5 / 2, 3 / 2), step 5
    EXPECT_EQ(all_lit(), grid(steps(2, 5, 10), steps(1, 5, 5)));

    SetUp();
    window(0, 0, 100, 50);
    table().draw_dot_grid_from(10, 100, 50);  // a phase of the whole extent: the far corner alone
    EXPECT_EQ(all_lit(), (Points{{100, 50}}));
}

TEST_F(DotGridTest, MeaninglessGridsDrawNothing) {
    window(0, 0, 100, 50);
    table().draw_dot_grid(0);
    table().draw_dot_grid_from(0, 1, 1);
    table().draw_dot_grid_from(10, 101, 0);  // phases beyond the extent
    table().draw_dot_grid_from(10, 0, 51);
    table().draw_dot_grid_from(10, -1, 0);
    EXPECT_EQ(all_lit(), Points{});
}

// Out of the contract (a window wider than the screen, an offset that moves it off, a window
// turned inside out): the dots that fall on the screen are drawn, no other.
TEST_F(DotGridTest, DotsOffTheScreenAreLeftOut) {
    watch_off_screen();
    window(0, 0, 2000, 2000);
    table().set_screen_offset(-150, SCREEN_HEIGHT - 25);
    table().draw_dot_grid(100);
    std::vector<int> xs;
    for (int x = -150; x <= 1850; x += 100) {
        if (x >= 0 && x < SCREEN_WIDTH) xs.push_back(x);
    }
    EXPECT_EQ(all_lit(), grid(xs, {SCREEN_HEIGHT - 25}));
    expect_nothing_off_screen();
    expect_screen_equals_copy();

    SetUp();
    watch_off_screen();
    window(100, 100, 99, 99);  // the extent wraps round to 65,535
    table().set_screen_offset(0, 0);
    table().set_mode_xor();
    table().set_colour(1);
    table().draw_dot_grid(1);
    EXPECT_EQ(lit_count(), SCREEN_WIDTH * SCREEN_HEIGHT);
    expect_nothing_off_screen();
    EXPECT_TRUE(machine().faults().empty());
    expect_screen_equals_copy();
}

}  // namespace
