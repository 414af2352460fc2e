/*
 * Tests the emulated video BIOS and VBE calls of Machine for several profiles. INT 10h functions
 * 4F00h to 4F05h either fill a buffer at BUFFER_SEGMENT:0, checked byte for byte, or set and read
 * the mode and window positions. Those are checked against machine state and against the counters
 * and faults the machine keeps. A last group checks that video memory faults after a VESA mode set
 * until INT 15h waits reach 50 ms.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "pc/machine.h"
#include "tests/pc/pc_test_support.h"

using pc::Machine;
using pc_test::carry;
using pc_test::regs_with;

namespace {

// Offset 0 of this segment receives the information blocks, since video() points ES:DI there for
// every call.
constexpr std::uint16_t BUFFER_SEGMENT = 0x3000;

std::string hex(const std::string& bytes) {
    std::string text;
    char two[3];
    for (unsigned char b : bytes) {
        std::snprintf(two, sizeof two, "%02X", b);
        text += two;
    }
    return text;
}

pc::Regs video(Machine& machine, std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
    pc::Regs regs = regs_with(ax, bx, cx, dx);
    regs.es = BUFFER_SEGMENT;
    regs.di = 0;
    machine.interrupt(0x10, regs);
    return regs;
}

// Follows the far pointer in the controller block (offset at 14, segment at 16) and reads words
// until FFFFh. The cap of 300 entries stops a list that has no terminator.
std::vector<std::uint16_t> mode_list(const Machine& machine) {
    const std::uint16_t offset = machine.read16(BUFFER_SEGMENT, 14);
    const std::uint16_t segment = machine.read16(BUFFER_SEGMENT, 16);
    std::vector<std::uint16_t> modes;
    for (std::uint16_t at = offset;; at = static_cast<std::uint16_t>(at + 2)) {
        const std::uint16_t mode = machine.read16(segment, at);
        if (mode == 0xFFFF || modes.size() > 300) break;
        modes.push_back(mode);
    }
    return modes;
}

TEST(VbeCard, ControllerInformationBlock) {
    Machine machine;
    EXPECT_EQ(video(machine, 0x4F00).ax, 0x004F);
    // signature, version 2.0 (minor first), OEM string at C000:0100, capabilities, mode list at
    // C000:0200, 128 x 64 KB
    EXPECT_EQ(hex(pc_test::peek_bytes(machine, BUFFER_SEGMENT, 0, 20)),
              "56455341"
              "0002"
              "000100C0"
              "00000000"
              "000200C0"
              "8000");
    EXPECT_EQ(mode_list(machine), (std::vector<std::uint16_t>{0x013, 0x100, 0x111, 0x102, 0x101, 0x103, 0x104, 0x105,
                                                              0x106, 0x107, 0x11F, 0x120}));
    const std::uint16_t oem_offset = machine.read16(BUFFER_SEGMENT, 6);
    const std::uint16_t oem_segment = machine.read16(BUFFER_SEGMENT, 8);
    // The OEM string, found through the far pointer at offsets 6 and 8, is not empty.
    EXPECT_NE(machine.read8(oem_segment, oem_offset), 0);
}

TEST(VbeCard, ControllerBlockFollowsTheProfile) {
    struct Case {
        const char* profile;
        const char* head;  // signature and version bytes
    };
    for (const Case c : {Case{"vbe11", "564553410101"}, Case{"vbe12", "564553410201"}, Case{"vbe30", "564553410003"},
                         Case{"bad-signature", "564553420002"}}) {
        Machine machine(*pc::find_profile(c.profile));
        EXPECT_EQ(video(machine, 0x4F00).ax, 0x004F);
        EXPECT_EQ(hex(pc_test::peek_bytes(machine, BUFFER_SEGMENT, 0, 6)), c.head) << c.profile;
    }
}

TEST(VbeCard, ModeInformationBlockAtStandardOffsets) {
    Machine machine;
    const pc::Regs regs = video(machine, 0x4F01, 0, 0x101);
    EXPECT_EQ(regs.ax, 0x004F);
    // attributes, WinA/B attributes, granularity, size, segments A and B, WinFuncPtr C000:0400,
    // bytes per line, 640 x 480, char cell 8 x 16, 1 plane, 8 bits, 1 bank, packed, bank size 0,
    // 26 image pages, reserved 1
    EXPECT_EQ(hex(pc_test::peek_bytes(machine, BUFFER_SEGMENT, 0, 31)),
              "1B00"
              "07"
              "07"
              "4000"
              "4000"
              "00A0"
              "00B0"
              "0004"
              "00C0"
              "8002"
              "8002"
              "E001"
              "08"
              "10"
              "01"
              "08"
              "01"
              "04"
              "00"
              "1A"
              "01");

    // Without a window function, the WinFuncPtr at offsets 12 and 14 is zero.
    Machine plain(*pc::find_profile("no-winfunc"));
    video(plain, 0x4F01, 0, 0x105);
    EXPECT_EQ(plain.read16(BUFFER_SEGMENT, 12), 0);
    EXPECT_EQ(plain.read16(BUFFER_SEGMENT, 14), 0);

    EXPECT_EQ(video(machine, 0x4F01, 0, 0x1FF).ax, 0x014F);
}

TEST(VbeCard, SettingAModeClearsVideoMemoryUnlessBit15IsSet) {
    Machine machine;
    EXPECT_EQ(machine.current_mode(), 0x0003);
    EXPECT_EQ(machine.current_mode_profile(), nullptr);

    EXPECT_EQ(video(machine, 0x4F02, 0x0101).ax, 0x004F);
    ASSERT_NE(machine.current_mode_profile(), nullptr);
    EXPECT_EQ(machine.current_mode_profile()->width, 640);
    // Puts window A at position 7, to show that the next mode set resets it.
    video(machine, 0x4F05, 0x0000, 0, 7);
    machine.video_memory()[5] = 9;

    // Bit 15 keeps video memory, but the window position still returns to 0, and 4F03h reports the
    // mode without bit 15.
    EXPECT_EQ(video(machine, 0x4F02, 0x8105).ax, 0x004F);
    EXPECT_EQ(machine.video_memory()[5], 9);
    EXPECT_EQ(machine.window_position(0), 0);
    pc::Regs regs = video(machine, 0x4F03);
    EXPECT_EQ(regs.ax, 0x004F);
    EXPECT_EQ(regs.bx, 0x0105);

    // Going back to text mode 3 through 4F02h clears video memory, and AH=0Fh then reports mode 3
    // in AL.
    EXPECT_EQ(video(machine, 0x4F02, 0x0003).ax, 0x004F);
    EXPECT_EQ(machine.video_memory()[5], 0);
    regs = video(machine, 0x0F00);
    EXPECT_EQ(regs.ax & 0xFF, 0x03);

    // AX = 0013h is AH=00h, the plain BIOS mode set, with AL = 13h, and 4F03h reports that mode
    // too.
    video(machine, 0x0013);
    EXPECT_EQ(machine.current_mode(), 0x13);
    EXPECT_EQ(video(machine, 0x4F03).bx, 0x13);
}

TEST(VbeCard, UnknownModesAndFailingProfilesAnswer014F) {
    Machine machine;
    // 0150h and 0012h are not on the mode list, and 4101h is refused as well; none of them changes
    // the mode from 3.
    for (std::uint16_t mode : {0x0150, 0x0012, 0x4101}) EXPECT_EQ(video(machine, 0x4F02, mode).ax, 0x014F) << mode;
    EXPECT_EQ(machine.current_mode(), 0x0003);

    Machine set_fails(*pc::find_profile("set-mode-fails"));
    // This profile refuses the set of 101h, yet a return to mode 3 still works.
    EXPECT_EQ(video(set_fails, 0x4F02, 0x0101).ax, 0x014F);
    EXPECT_EQ(video(set_fails, 0x4F02, 0x0003).ax, 0x004F);

    Machine get_fails(*pc::find_profile("get-mode-fails"));
    EXPECT_EQ(video(get_fails, 0x4F03).ax, 0x014F);

    // Each failing VBE call is counted once: the three refused modes here, and one in each failing
    // profile.
    EXPECT_EQ(machine.counters().vbe_failed_calls, 3u);
    EXPECT_EQ(set_fails.counters().vbe_failed_calls, 1u);
    EXPECT_EQ(get_fails.counters().vbe_failed_calls, 1u);
}

TEST(VbeCard, WithoutVbeEveryFunctionComesBackUnchanged) {
    Machine machine(*pc::find_profile("no-vbe"));
    for (std::uint16_t ax : {0x4F00, 0x4F01, 0x4F02, 0x4F03, 0x4F05}) {
        // Without VBE, each function leaves AX as it was sent and sets carry, whatever BX and CX
        // hold.
        const pc::Regs regs = video(machine, ax, 0x0101, 0x0101);
        EXPECT_EQ(regs.ax, ax);
        EXPECT_TRUE(carry(regs));
    }
    EXPECT_EQ(pc_test::peek_bytes(machine, BUFFER_SEGMENT, 0, 4), pc_test::peek_bytes(Machine(), BUFFER_SEGMENT, 0, 4));
    EXPECT_EQ(machine.counters().video_bios_calls, 5u);
    EXPECT_EQ(machine.counters().vbe_failed_calls, 5u);
}

TEST(VbeCard, WindowPositionsThroughInt10AndTheWindowFunctionAreCountedApart) {
    Machine machine;
    video(machine, 0x4F02, 0x0103);
    // BH 0 means set and BL 1 picks window B; DX holds the position.
    EXPECT_EQ(video(machine, 0x4F05, 0x0001, 0, 4).ax, 0x004F);  // window B to 4
    // The window function takes the same BX and DX as 4F05h, but it is reached by a far call into
    // the video ROM.
    pc::Regs regs = regs_with(0, 0x0000, 0, 6);                  // window A to 6
    machine.far_call(Machine::VIDEO_ROM_SEGMENT, Machine::WINDOW_FUNCTION_OFFSET, regs);
    regs = regs_with(0, 0x0000, 0, 2);
    machine.far_call(Machine::VIDEO_ROM_SEGMENT, Machine::WINDOW_FUNCTION_OFFSET, regs);
    EXPECT_EQ(machine.window_position(0), 2);
    EXPECT_EQ(machine.window_position(1), 4);
    // BH 1 reads rather than sets, here returning window B's position in DX.
    EXPECT_EQ(video(machine, 0x4F05, 0x0101).dx, 4);  // reading a position is not counted
    EXPECT_EQ(machine.counters().window_sets_int10, 1u);
    EXPECT_EQ(machine.counters().window_sets_function, 2u);
    EXPECT_EQ(machine.counters().vbe_failed_calls, 0u);
    EXPECT_TRUE(machine.faults().empty());
}

TEST(VbeCard, WindowFunctionWhereTheModeOffersNoneIsAFault) {
    Machine machine(*pc::find_profile("gran4k"));
    pc::Regs regs = regs_with(0, 0x0000, 0, 5);
    // In text mode there is no window function to call, which gives the first fault.
    machine.far_call(Machine::VIDEO_ROM_SEGMENT, Machine::WINDOW_FUNCTION_OFFSET, regs);  // text mode
    video(machine, 0x4F02, 0x0101);
    // Mode 101h in this profile offers no window function either, which gives the second fault,
    // and no position changes.
    machine.far_call(Machine::VIDEO_ROM_SEGMENT, Machine::WINDOW_FUNCTION_OFFSET, regs);
    EXPECT_EQ(machine.faults().size(), 2u);
    EXPECT_EQ(machine.window_position(0), 0);
    EXPECT_EQ(machine.counters().window_sets_function, 0u);
    // window B does not exist in this profile
    EXPECT_EQ(video(machine, 0x4F05, 0x0001, 0, 1).ax, 0x014F);
    // Position 48 at 4 KB granularity is the 192 KB point, accepted for window A.
    EXPECT_EQ(video(machine, 0x4F05, 0x0000, 0, 48).ax, 0x004F);
    EXPECT_EQ(machine.window_position(0), 48);
    EXPECT_EQ(machine.counters().vbe_failed_calls, 1u);
}

}  // namespace

namespace {

// INT 15h AH=86h waits for CX:DX microseconds, with the high word in CX.
void bios_wait(Machine& machine, std::uint32_t microseconds) {
    pc::Regs regs =
        regs_with(0x8600, 0, static_cast<std::uint16_t>(microseconds >> 16), static_cast<std::uint16_t>(microseconds));
    machine.interrupt(0x15, regs);
    EXPECT_FALSE(carry(regs));
}

// After a VESA mode set the first write to video memory is a fault until the BIOS has waited
// 50 ms, in one wait or several; a VGA mode needs no wait.
TEST(VbeCard, VideoMemoryWaitsForTheDisplayToSettle) {
    // The FFFFFFFFh-then-1 case would sum to 0 in 32 bits, yet it expects no fault, so the total
    // time waited must not wrap.
    const struct {
        std::uint16_t mode;
        std::vector<std::uint32_t> waits;
        bool fault;
    } cases[] = {
        {0x101, {}, true},
        {0x101, {49999}, true},
        {0x101, {50000}, false},
        {0x101, {30000, 20000}, false},
        {0x101, {0xFFFFFFFFu, 1}, false},
        {0x0013, {}, false},
    };
    for (const auto& c : cases) {
        Machine machine;
        // Modes below 100h are set with AH=00h, and VESA modes with 4F02h.
        if (c.mode < 0x100) {
            video(machine, c.mode);
        } else {
            ASSERT_EQ(video(machine, 0x4F02, c.mode).ax, 0x004F);
        }
        for (std::uint32_t w : c.waits) bios_wait(machine, w);
        // Two writes are made, yet each case expects one fault at most.
        machine.write8(0xA000, 0x8000, 1);
        machine.write8(0xA000, 0x8001, 1);
        EXPECT_EQ(machine.faults().size(), c.fault ? 1u : 0u)
            << "mode " << c.mode << ", " << c.waits.size() << " waits";
        EXPECT_EQ(machine.counters().bios_waits, c.waits.size());
    }
}

}  // namespace
