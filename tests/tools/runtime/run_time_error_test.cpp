/*
 * Checks the pieces that build run-time error reports and number texts. These are the report line
 * with its three-digit number and four-digit hex place; CallSite::here, which takes the caller's
 * line as offset and a code of the file's base name as segment; decimal_text padding; and
 * describe_error texts.
 */
#include "tools/runtime/run_time_error.h"
#include "tools/runtime/call_site.h"
#include "tools/runtime/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RunTimeErrorReport, HasThreeDigitsFourHexDigitsAndCrLf) {
    struct Case {
        uint16_t number;
        rt::CallSite site;
        const char* text;
    };
    // The number is padded to three decimal digits. Segment and offset are each four upper-case
    // hex digits with leading zeros kept, so 0x00A0 gives 00A0.
    const Case cases[] = {
        {2, {0x1A2B, 0x0040}, "Runtime error 002 at 1A2B:0040.\r\n"},
        {100, {0x0000, 0x0000}, "Runtime error 100 at 0000:0000.\r\n"},
        {101, {0xFFFF, 0xBEEF}, "Runtime error 101 at FFFF:BEEF.\r\n"},
        {5, {0x00A0, 0x000F}, "Runtime error 005 at 00A0:000F.\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(std::string(rt::format_run_time_error(c.number, c.site).text), c.text);
}

TEST(CallSite, NamesTheCallersLineAndFile) {
    const rt::CallSite first = rt::CallSite::here();
    const rt::CallSite second = rt::CallSite::here();
    // The offset is the line of the call: `first` was taken two lines above this one.
    EXPECT_EQ(first.offset, __LINE__ - 2);
    EXPECT_EQ(second.offset, first.offset + 1);
    EXPECT_EQ(first.segment, rt::CallSite::unit_code("run_time_error_test.cpp"));
}

// A function taking a defaulted CallSite sees its caller's line, not its own.
rt::CallSite site_of_call(rt::CallSite site = rt::CallSite::here()) { return site; }

// The default argument is taken where site_of_call is called, so the offset is this very line.
TEST(CallSite, DefaultArgumentIsTheCallOfTheOperation) { EXPECT_EQ(site_of_call().offset, __LINE__); }

TEST(CallSite, SegmentDependsOnTheBaseNameOnly) {
    // unit_code works at compile time. Slash and backslash both end directory parts, so only the
    // base name counts.
    constexpr uint16_t plain = rt::CallSite::unit_code("rastun.cpp");
    static_assert(plain == rt::CallSite::unit_code("/build/a/tools/pcl_patcher/rastun.cpp"));
    static_assert(plain == rt::CallSite::unit_code("C:\\SRC\\rastun.cpp"));
    EXPECT_NE(plain, rt::CallSite::unit_code("laymerge.cpp"));
}

TEST(NumberText, RightAlignsInTheWidthAndKeepsWiderNumbers) {
    struct Case {
        int32_t value;
        uint8_t width;
        const char* text;
    };
    // Width 0 adds no padding, and wider numbers are never cut. A width above 11 gives 11 columns,
    // so 7 at width 200 is ten spaces and 7.
    const Case cases[] = {
        {0, 0, "0"},
        {0, 6, "     0"},
        {123, 6, "   123"},
        {999999, 6, "999999"},
        {1234567, 6, "1234567"},
        {-12, 6, "   -12"},
        {INT32_MIN, 0, "-2147483648"},
        {INT32_MAX, 11, " 2147483647"},
        {7, 200, "          7"},
    };
    for (const Case& c : cases) {
        const rt::NumberText number = rt::decimal_text(c.value, c.width);
        EXPECT_EQ(std::string(number.text, number.length), c.text) << c.value;
        // The text is also NUL-terminated right after `length` characters.
        EXPECT_EQ(number.text[number.length], '\0');
    }
}

TEST(DescribeError, KnowsTheCommonNumbers) {
    EXPECT_STREQ(rt::describe_error(2), "file not found: check the file name");
    EXPECT_NE(std::string(rt::describe_error(101)).find("disk is full"), std::string::npos);
    // The number 77 gets the generic "DOS error" text.
    EXPECT_STREQ(rt::describe_error(77), "DOS error");
}

}  // namespace
