// Finding, setting and restoring the video mode, and the windows chosen for it.
#include <gtest/gtest.h>

#include "display/core/vbe_mode.h"
#include "tests/display/driver_fixture.h"

namespace {

using namespace vesadisp;
using test::DriverTest;

// A 640 by 480 mode with 640 bytes per line; its other fields keep the ModeProfile defaults, which
// pass the search as mode 0x118 below shows.
pc::ModeProfile mode640(std::uint16_t number) {
    pc::ModeProfile m;
    m.number = number;
    m.width = 640;
    m.height = 480;
    m.bytes_per_line = 640;
    return m;
}

class ModeSearchTest : public DriverTest {
protected:
    // A default machine whose card offers exactly these modes.
    std::uint8_t open_with(const std::vector<pc::ModeProfile>& modes, std::uint8_t major = 2, std::uint8_t minor = 0) {
        // Rebuilds the session from the default profile with only these modes and this version,
        // then returns open's result: 0 when a mode is set, 0xFF when none is.
        profile_ = pc::default_profile();
        profile_.card.modes = modes;
        profile_.card.version_major = major;
        profile_.card.version_minor = minor;
        session_ = std::make_unique<host::DisplaySession>(test::linked_module(), profile_, 0xA55A);
        return open(1);
    }
    pc::MachineProfile profile_;
};

// Each listed mode breaks one test; 0x118 is the first that passes them all, so it is set even
// though 0x119 passes too.
TEST_F(ModeSearchTest, TakesTheFirstVesaModeThatPassesEveryTest) {
    auto vga = mode640(0x0070);  // matches but bit 8 is clear
    auto no_color = mode640(0x110);
    no_color.attributes = 0x13;  // bit 3 missing from 0x1B
    auto unsupported = mode640(0x111);
    unsupported.attributes = 0x1A;
    auto nibble = mode640(0x112);
    nibble.bits_per_pixel = 4;
    auto planar = mode640(0x113);
    planar.planes = 2;
    auto direct = mode640(0x114);
    direct.memory_model = 6;
    auto no_window = mode640(0x115);
    no_window.win_a_attributes = 0;
    auto other_size = mode640(0x116);
    other_size.height = 400;
    auto odd_granularity = mode640(0x117);
    // 24 kB has no shift, as the GranularityShift test shows.
    odd_granularity.granularity_kb = 24;

    ASSERT_EQ(open_with({vga, no_color, unsupported, nibble, planar, direct, no_window, other_size, odd_granularity,
                         mode640(0x118), mode640(0x119)}),
              0);
    EXPECT_EQ(machine().current_mode(), 0x118);
}

TEST_F(ModeSearchTest, NoMatchingModeIsReported) {
    auto vga = mode640(0x0070);
    EXPECT_EQ(open_with({vga}), 0xFF);
    EXPECT_EQ(machine().console(), "Required video mode not available!\r\n");
}

TEST_F(ModeSearchTest, AcceptsVersion12AndLater) {
    struct Case {
        std::uint8_t major, minor;
        bool accepted;
    };
    // Versions below 1.2 are refused with a console message; 1.2 and above open with no console
    // output.
    for (const Case c : {Case{1, 2, true}, Case{1, 1, false}, Case{2, 0, true}, Case{3, 0, true}, Case{0, 9, false}}) {
        EXPECT_EQ(open_with({mode640(0x101)}, c.major, c.minor), c.accepted ? 0 : 0xFF)
            << int(c.major) << "." << int(c.minor);
        EXPECT_EQ(machine().console(), c.accepted ? "" : "VBE 1.2 or higher required!\r\n");
    }
}

// Window numbers are 0 for A and 1 for B; in these cases distinct is true exactly when the read
// and write windows differ.
struct WindowCase {
    const char* what;
    std::uint8_t a_attributes, b_attributes;
    std::uint16_t a_segment, b_segment;
    std::uint8_t read_window, write_window;
    std::uint16_t read_segment, write_segment;
    bool distinct;
};

class WindowChoiceTest : public ModeSearchTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowChoiceTest, ChoosesReadAndWriteWindows) {
    const WindowCase c = GetParam();
    auto m = mode640(0x101);
    m.win_a_attributes = c.a_attributes;
    m.win_b_attributes = c.b_attributes;
    m.win_a_segment = c.a_segment;
    m.win_b_segment = c.b_segment;
    ASSERT_EQ(open_with({m}), 0);
    const VideoWindow& v = driver().video;
    EXPECT_EQ(v.read_window, c.read_window);
    EXPECT_EQ(v.write_window, c.write_window);
    EXPECT_EQ(v.read_segment, c.read_segment);
    EXPECT_EQ(v.write_segment, c.write_segment);
    EXPECT_EQ(v.windows_distinct, c.distinct);
    // Neither window has a bank selected right after the mode is set.
    EXPECT_EQ(v.read_bank, NO_BANK);
    EXPECT_EQ(v.write_bank, NO_BANK);
}

// By these cases, attribute 7 serves reading and writing, 3 only reading and 5 only writing; with
// two read-write windows A reads and B writes.
INSTANTIATE_TEST_SUITE_P(
    Attributes, WindowChoiceTest,
    ::testing::Values(WindowCase{"both read-write", 7, 7, 0xA000, 0xB000, 0, 1, 0xA000, 0xB000, true},
                      WindowCase{"only B", 0, 7, 0, 0xA000, 1, 1, 0xA000, 0xA000, false},
                      WindowCase{"only A", 7, 0, 0xA000, 0, 0, 0, 0xA000, 0xA000, false},
                      WindowCase{"A read-only, B write-only", 3, 5, 0xA000, 0xA000, 0, 1, 0xA000, 0xA000, true},
                      WindowCase{"A read-write, B write-only", 7, 5, 0xA000, 0xB000, 0, 1, 0xA000, 0xB000, true},
                      WindowCase{"A write-only, B read-write", 5, 7, 0xA000, 0xB000, 1, 0, 0xB000, 0xA000, true}),
    [](const auto& info) {
        // Turns each case name into a valid test name by replacing every non-alphanumeric
        // character with an underscore.
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(GranularityShift, MapsKilobytesToShifts) {
    struct Case {
        std::uint16_t kb, shift;
    };
    // 64 kB down to 1 kB map to shifts 0 to 6, 0 maps to 7, while 24 and 128 give NO_GRAN_SHIFT.
    for (const Case c : {Case{64, 0}, Case{32, 1}, Case{16, 2}, Case{8, 3}, Case{4, 4}, Case{2, 5}, Case{1, 6},
                         Case{0, 7}, Case{24, NO_GRAN_SHIFT}, Case{128, NO_GRAN_SHIFT}}) {
        EXPECT_EQ(granularity_shift(c.kb), c.shift) << c.kb;
    }
}

TEST_F(ModeSearchTest, FillsTheVideoWindowFromTheChosenMode) {
    // The gran4k machine's 4 kB granularity gives shift 4 and no window function pointer, while
    // the default machine supplies 0400:C000.
    boot("gran4k");
    ASSERT_EQ(open(1), 0);
    EXPECT_EQ(driver().video.gran_shift, 4);
    EXPECT_EQ(driver().video.bytes_per_line, 640);
    EXPECT_TRUE(driver().video.window_function.is_null());
    boot("default");
    ASSERT_EQ(open(1), 0);
    EXPECT_EQ(driver().video.window_function, (FarPtr{0x0400, 0xC000}));
}

// The mode set is followed by a wait for the display to settle, before anything is drawn.
TEST_F(DriverTest, SetDisplayModeTwiceCallsNothingAndRestoreAllowsItAgain) {
    boot();
    // The first set waits once for the display; a second identical set makes no video BIOS call
    // and no further wait.
    ASSERT_TRUE(set_display_mode(640, 480));
    EXPECT_EQ(machine().counters().bios_waits, 1u);
    const std::uint64_t calls = machine().counters().video_bios_calls;
    EXPECT_TRUE(set_display_mode(640, 480));
    EXPECT_EQ(machine().counters().video_bios_calls, calls);
    EXPECT_EQ(machine().counters().bios_waits, 1u);
    // Restoring returns to mode 0x0003, after which a new set switches to 0x101 again.
    restore_display_mode();
    EXPECT_EQ(machine().current_mode(), 0x0003);
    EXPECT_TRUE(set_display_mode(640, 480));
    EXPECT_EQ(machine().current_mode(), 0x101);
}

}  // namespace
