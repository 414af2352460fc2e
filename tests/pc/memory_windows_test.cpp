/*
 * Tests how CPU addresses reach the emulated card's video memory through its banking windows after
 * a VBE mode set, across several machine profiles. It covers where a write lands for a given
 * window position and granularity, and split read and write windows. It also covers addresses with
 * nothing behind them, ROM and the wrap at 1 MB, and pixel addressing by bytes per line.
 */
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "tests/pc/pc_test_support.h"

using pc::Machine;
using pc_test::regs_with;

namespace {

void enter_mode(Machine& machine, std::uint16_t mode) {
    pc::Regs regs = regs_with(0x4F02, mode);
    machine.interrupt(0x10, regs);
    ASSERT_EQ(regs.ax, 0x004F);
}

// INT 10h AX=4F05h takes the window number in BX and the position, in granularity units, in DX.
void position(Machine& machine, int window, std::uint16_t where) {
    pc::Regs regs = regs_with(0x4F05, static_cast<std::uint16_t>(window), 0, where);
    machine.interrupt(0x10, regs);
    ASSERT_EQ(regs.ax, 0x004F);
}

TEST(MemoryWindows, WriteLandsAtPositionTimesGranularityPlusOffset) {
    struct Case {
        const char* profile;
        int window;
        std::uint16_t position;
        std::uint16_t segment;  // where the window is seen
        std::uint16_t offset;
        std::uint32_t video_address;
    };
    // Worked example: with 4 KB granularity, position 48 starts at 30000h, so offset 10h lands at
    // 30010h.
    const Case cases[] = {
        {"default", 0, 3, 0xA000, 0x1234, 3 * 0x10000 + 0x1234},
        {"default", 1, 1, 0xB000, 0xFFFF, 0x10000 + 0xFFFF},
        {"gran4k", 0, 48, 0xA000, 0x0010, 48 * 0x1000 + 0x10},
        {"window-b", 1, 2, 0xA000, 0x0001, 2 * 0x10000 + 1},
    };
    for (const Case& c : cases) {
        Machine machine(*pc::find_profile(c.profile));
        enter_mode(machine, 0x0101);
        position(machine, c.window, c.position);
        machine.write8(c.segment, c.offset, 0x5A);
        EXPECT_EQ(machine.video_memory()[c.video_address], 0x5A) << c.profile;
        EXPECT_EQ(machine.read8(c.segment, c.offset), 0x5A) << c.profile;
        // Exactly one byte of video memory changed, so the write went nowhere else.
        EXPECT_EQ(std::count(machine.video_memory().begin(), machine.video_memory().end(), 0x5A), 1);
    }
}

TEST(MemoryWindows, SplitWindowsReadThroughAAndWriteThroughB) {
    // In the split profile both windows are seen at A000h: window A at position 0 serves reads,
    // and window B at position 1 takes writes.
    Machine machine(*pc::find_profile("split"));
    enter_mode(machine, 0x0101);
    position(machine, 0, 0);
    position(machine, 1, 1);
    machine.video_memory()[5] = 0x11;
    machine.write8(0xA000, 5, 0x22);
    EXPECT_EQ(machine.video_memory()[0x10000 + 5], 0x22);
    EXPECT_EQ(machine.video_memory()[5], 0x11);
    EXPECT_EQ(machine.read8(0xA000, 5), 0x11);
}

TEST(MemoryWindows, NothingBehindAWindowReadsFFAndLosesWrites) {
    {
        Machine machine;  // text mode: no windows
        machine.write8(0xA000, 0, 0x33);
        EXPECT_EQ(machine.read8(0xA000, 0), 0xFF);
        EXPECT_EQ(std::count(machine.video_memory().begin(), machine.video_memory().end(), 0x33), 0);
    }
    {
        Machine machine(*pc::find_profile("window-b"));
        enter_mode(machine, 0x0101);  // nothing at B000h
        machine.write8(0xB000, 0, 0x33);
        EXPECT_EQ(machine.read8(0xB000, 0), 0xFF);
        EXPECT_EQ(std::count(machine.video_memory().begin(), machine.video_memory().end(), 0x33), 0);
    }
    {
        Machine machine(*pc::find_profile("default"));
        enter_mode(machine, 0x0101);  // past the end of 8 MB of video memory
        // 128 × 64 KB = 800000h, the first address past video memory.
        position(machine, 0, 128);
        machine.write8(0xA000, 0, 0x33);
        EXPECT_EQ(machine.read8(0xA000, 0), 0xFF);
    }
}

TEST(MemoryWindows, RomIgnoresWritesAndAddressesWrapAt1MB) {
    Machine machine;
    const std::uint8_t rom = machine.read8(0xC000, 0x0200);
    // C000:0200 is ROM, so writing one more than its byte must leave it unchanged.
    machine.write8(0xC000, 0x0200, static_cast<std::uint8_t>(rom + 1));
    machine.write8(0xF000, 0xFFFF, 0x77);
    EXPECT_EQ(machine.read8(0xC000, 0x0200), rom);
    // The write to F000:FFFF was dropped as well.
    EXPECT_NE(machine.read8(0xF000, 0xFFFF), 0x77);

    machine.write16(0xFFFF, 0x0010, 0xBEEF);  // linear 100000h is 0
    EXPECT_EQ(machine.read16(0x0000, 0x0000), 0xBEEF);
}

TEST(MemoryWindows, ScreenPixelFollowsBytesPerLine) {
    Machine machine(*pc::find_profile("wide-lines"));
    enter_mode(machine, 0x0101);
    ASSERT_EQ(machine.current_mode_profile()->bytes_per_line, 1024);
    // With wide lines, row 2 starts at 2 × 1024 rather than 2 × 640.
    machine.video_memory()[2 * 1024 + 3] = 0x0E;
    EXPECT_EQ(machine.screen_pixel(3, 2), 0x0E);
}

}  // namespace
