// What the tests of circles, ovals and arcs share: a plain 640x480 display with colour 15, the
// screen region as '#' and '.' rows, and the snapshots for the write-once properties.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/core/build_config.h"
#include "tests/display/driver_fixture.h"

namespace test {

using Rows = std::vector<std::string>;

class ShapeTest : public DriverTest {
protected:
    // With a ScaleTable, for the tests at scales above 1.
    void SetUp() override {
        open_plain("default", 4);
        table().set_colour(15);
    }
    // The screen from (x0, y0), w by h: '#' for a lit pixel.
    Rows shape(int x0, int y0, int w, int h) {
        Rows rows = region(x0, y0, w, h);
        for (std::string& row : rows) {
            for (char& c : row) c = c == '.' ? '.' : '#';
        }
        return rows;
    }
    // The screen's bytes as video memory holds them (quicker than a picture, for the tests that
    // take thousands of snapshots).
    std::vector<std::uint8_t> screen() {
        const auto& video = machine().video_memory();
        const std::size_t bytes = std::size_t{driver().video.bytes_per_line} * vesadisp::SCREEN_HEIGHT;
        return std::vector<std::uint8_t>(video.begin(), video.begin() + static_cast<std::ptrdiff_t>(bytes));
    }
    // Draws once in OR mode, erases with the same drawing in XOR mode (which must give a blank
    // screen: every pixel written once), then draws once in XOR mode, which must light exactly
    // what OR lit; a second XOR drawing restores the blank screen. True when anything was lit.
    template <typename Draw>
    bool expect_written_once(const std::string& what, Draw draw) {
        const std::vector<std::uint8_t> blank = screen();
        table().set_mode_or();
        draw();
        const std::vector<std::uint8_t> ored = screen();
        table().set_mode_xor();
        draw();
        EXPECT_TRUE(screen() == blank) << what << ": a pixel was written twice or more";
        draw();
        EXPECT_TRUE(screen() == ored) << what << ": XOR lights other pixels than OR";
        draw();
        EXPECT_TRUE(screen() == blank) << what << ": drawing twice in XOR mode does not restore";
        table().set_mode_or();
        return ored != blank;
    }
};

}  // namespace test
