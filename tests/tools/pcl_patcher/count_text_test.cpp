/*
 * A table of three-character count fields checks which ones rastun::parse_count accepts and what
 * value it gives.
 */
#include "tools/pcl_patcher/count_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ParseCount, AcceptsSpacesSignDecimalAndHexOnly) {
    struct Case {
        const char* text;
        bool accepted;
        int16_t count;
    };
    const Case cases[] = {
        {"394", true, 394}, {"000", true, 0},   {" 12", true, 12}, {"+12", true, 12},  {"-12", true, -12},
        {"$1F", true, 31},  {"$1f", true, 31},  {"  7", true, 7},  {"-$F", true, -15}, {" +5", true, 5},
        {"$FF", true, 255}, {"999", true, 999}, {"   ", false, 0}, {"  +", false, 0},  {" $ ", false, 0},
        {"  $", false, 0},  {"12 ", false, 0},  {"1 2", false, 0}, {"+ 1", false, 0},  {"$1G", false, 0},
        {"1F0", false, 0},  {"\t12", false, 0}, {"--1", false, 0}, {"+-1", false, 0},  {"0x1", false, 0},
        {"W12", false, 0},
    };
    for (const Case& c : cases) {
        uint8_t text[rastun::COUNT_TEXT_LENGTH];
        // Only three characters are copied, with no terminator, so every case string is exactly
        // three long.
        for (int i = 0; i < 3; ++i) text[i] = static_cast<uint8_t>(c.text[i]);
        // 12345 is a sentinel; count is checked only on acceptance, so a rejected field may leave
        // any value.
        int16_t count = 12345;
        EXPECT_EQ(rastun::parse_count(text, count), c.accepted) << '"' << c.text << '"';
        if (c.accepted) {
            EXPECT_EQ(count, c.count) << '"' << c.text << '"';
        }
    }
}

}  // namespace
