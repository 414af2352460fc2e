// The hardest calls known, each held to the bound on what one call may cost a real PC: the
// window positionings and XMS moves of a few whole screens (host/vesahost/work_bound.h).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/vesahost/display_session.h"
#include "host/vesahost/script_runner.h"
#include "host/vesahost/work_bound.h"

namespace {

struct BoundCase {
    std::uint16_t width;
    std::vector<std::string> setup;  // after the display is opened and cleared
    std::string call;
};

// The whole 16-bit world as the window, and a window from the screen's corner far past the screen.
const std::vector<std::string> WHOLE_WORLD = {"set_window -32768 -32768 32767 32767"};
const std::vector<std::string> BIG_WINDOW = {"set_window 0 0 32767 32767",
                                             "set_long_window 0 0 2000000000 2000000000 1"};

std::vector<std::string> with(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

const std::vector<BoundCase> CASES = {
    // an arc band that fans out from its centre, cut down from the whole 16-bit world
    {1600, with(WHOLE_WORLD, {"set_screen_offset 320 240"}), "draw_arc 32767 32767 10 0 0 10 -32768 -1"},
    // bands at least twice their radius wide, within the contract
    {640, {}, "draw_arc 320 240 330 240 320 250 10 1000"},
    {640, {}, "draw_arc 320 240 120 240 320 40 200 398"},
    {1600, {}, "draw_arc 800 600 810 600 800 590 10 2000"},
    {640, BIG_WINDOW, "draw_long_arc 320 240 330 240 320 250 10 1000 0"},
    {640, BIG_WINDOW, "draw_long_arc 320 240 330 240 320 250 10 1000 1"},
    // stroke text whose strokes cross the screen, as rows and as a column
    {640, {}, R"(draw_string_at "\x4A\x2A\xD1\x21\x83" 134 -28320 -32768)"},
    {640, {}, R"(draw_string_at "WMWMWMWMWMWMWMWMWMWM" 0 470 40)"},
    {1600, {}, R"(draw_string_at "WMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWMWM" 0 1190 -12)"},
    // huge ovals, filled and outlined, and oblongs longer than the world
    {1600, BIG_WINDOW, "draw_oval 800 600 32767 32767 1"},
    {1600, BIG_WINDOW, "draw_oval 800 600 1000 700 0"},
    {640, BIG_WINDOW, "draw_oval 320 240 3 30000 1"},
    {640, BIG_WINDOW, "draw_oval 320 240 30000 3 1"},
    {640, BIG_WINDOW, "draw_long_circle 320 240 2000000 1"},
    // wide traces across the screen, filled and not
    {640, BIG_WINDOW, "draw_long_trace 0 0 639 479 1000 1"},
    {640, BIG_WINDOW, "draw_long_trace 0 479 639 0 30000 0"},
    {1600, BIG_WINDOW, "draw_long_trace 0 0 2000000 2000000 2000000 1"},
    // wide traces and arc bands with filled round ends that each cover the screen
    {640, BIG_WINDOW, "draw_long_trace 0 0 639 479 3000 2"},
    {640, BIG_WINDOW, "draw_long_trace 0 0 639 479 3000 6"},
    {1600, BIG_WINDOW, "draw_long_trace 0 0 1599 1199 3000 2"},
    {640, BIG_WINDOW, "draw_long_arc 320 240 1320 240 320 1240 1000 3000 2"},
    // dot grids as dense as they come
    {640, BIG_WINDOW, "draw_dot_grid 1"},
    {1600, BIG_WINDOW, "draw_dot_grid_from 1 0 0"},
    // blocks of the whole screen and beyond
    {1600, BIG_WINDOW, "fill_block -32768 -32768 32767 32767"},
    {1600, BIG_WINDOW, "invert_block -32768 -32768 32767 32767"},
    {1600, {"save_block 0 0 1599 1199"}, "restore_block"},
    {1600, {}, "save_block -32768 -32768 32767 32767"},
    // a bitmap mostly off the screen
    {640, {}, "draw_bitmap FFFFFFFFFFFFFFFF 4 2 -32000 -32000 15 3 0"},
};

class WorkBoundTest : public ::testing::Test {
protected:
    host::DisplaySession& session(std::uint16_t width) {
        auto& s = sessions_[width];
        if (!s) {
            std::string error;
            const auto module = host::load_display_module(width, error);
            EXPECT_TRUE(module) << error;
            if (!module) return *sessions_.begin()->second;
            modules_[width] = *module;
            s = std::make_unique<host::DisplaySession>(modules_[width], pc::default_profile(), 0xA55A);
        }
        return *s;
    }

    std::map<std::uint16_t, host::DisplayModule> modules_;
    std::map<std::uint16_t, std::unique_ptr<host::DisplaySession>> sessions_;
};

TEST_F(WorkBoundTest, HardestCallsStayWithinAFewScreensOfWork) {
    for (const BoundCase& c : CASES) {
        host::DisplaySession& s = session(c.width);
        const std::string w = std::to_string(s.width() - 1), h = std::to_string(s.height() - 1);
        std::ostringstream out;
        host::ScriptRunner runner(s, out, "default");
        runner.set_checking(false);
        std::vector<std::string> lines = {"open_display 1",
                                          "set_scale 1",
                                          "set_window 0 0 " + w + " " + h,
                                          "set_screen_offset 0 0",
                                          "clear_block 0 0 " + w + " " + h,
                                          "set_colour 3",
                                          "set_mode_xor"};
        lines.insert(lines.end(), c.setup.begin(), c.setup.end());
        for (const std::string& line : lines) ASSERT_TRUE(runner.run_line(line)) << line << ": " << runner.error();
        const host::WorkBound bound = host::work_bound(s);
        const pc::Counters before = s.machine().counters();
        ASSERT_TRUE(runner.run_line(c.call)) << c.call << ": " << runner.error();
        EXPECT_EQ(host::exceeded(bound, before, s.machine().counters()), "") << c.width << ": " << c.call;
    }
}

}  // namespace
