/*
 * Drives the emulated machine's XMS driver through its INT 2Fh discovery calls and its far-call
 * entry point, then checks registers, block contents and the machine's counters. Each test gets a
 * fresh Machine built from a named profile. The helpers load AX and DX, make the far call and
 * return the registers. move() first lays out the 16-byte move structure at MOVE_STRUCT_SEGMENT:0
 * and then calls function 0Bh with DS:SI pointing at it. A refused call comes back as AX = 0 with
 * the error code in BL, which the tests read as bx & 0xFF.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "pc/machine.h"
#include "tests/pc/pc_test_support.h"

using pc::Machine;
using pc_test::carry;
using pc_test::regs_with;

namespace {

// Linear 04000h and 20000h: the largest test buffer, 2048 bytes at the data segment, stays clear
// of the 16-byte move structure.
constexpr std::uint16_t MOVE_STRUCT_SEGMENT = 0x0400;
constexpr std::uint16_t DATA_SEGMENT = 0x2000;

class XmsTest : public ::testing::Test {
protected:
    // The default argument gives every TEST_F the default profile; tests that need another profile
    // build their own Machine locally.
    explicit XmsTest(const char* profile = "default") : machine(*pc::find_profile(profile)) {}

    // Only AX and DX are set, and regs_with's two middle arguments stay 0. AH selects the
    // function, so 0x0900 is function 09h with DX as the size in KB.
    pc::Regs xms(std::uint16_t ax, std::uint16_t dx = 0) {
        pc::Regs regs = regs_with(ax, 0, 0, dx);
        machine.far_call(Machine::XMS_ENTRY_SEGMENT, Machine::XMS_ENTRY_OFFSET, regs);
        return regs;
    }
    // Function 09h reports success as AX = 1, with the new handle in DX. A failed EXPECT does not
    // stop the test, which goes on with whatever DX holds.
    std::uint16_t allocate_kb(std::uint16_t kb) {
        const pc::Regs regs = xms(0x0900, kb);
        EXPECT_EQ(regs.ax, 1);
        return regs.dx;
    }
    // For a handle-0 move the offset field is a segment:offset pair with the segment in the high
    // word, so far(0x2000, 0x10) gives 0x20000010.
    static std::uint32_t far(std::uint16_t segment, std::uint16_t offset) {
        return (std::uint32_t{segment} << 16) | offset;
    }
    // Fills the structure as little-endian words: length at 0, source handle at 4, source offset
    // at 6, destination handle at 10 and destination offset at 12. Each 32-bit value is split low
    // word first. With handle 0 the offset is a far pointer from far(); otherwise it is a byte
    // offset inside the block.
    pc::Regs move(std::uint32_t length, std::uint16_t source_handle, std::uint32_t source_offset,
                  std::uint16_t dest_handle, std::uint32_t dest_offset) {
        const std::uint16_t s = MOVE_STRUCT_SEGMENT;
        machine.write16(s, 0, static_cast<std::uint16_t>(length));
        machine.write16(s, 2, static_cast<std::uint16_t>(length >> 16));
        machine.write16(s, 4, source_handle);
        machine.write16(s, 6, static_cast<std::uint16_t>(source_offset));
        machine.write16(s, 8, static_cast<std::uint16_t>(source_offset >> 16));
        machine.write16(s, 10, dest_handle);
        machine.write16(s, 12, static_cast<std::uint16_t>(dest_offset));
        machine.write16(s, 14, static_cast<std::uint16_t>(dest_offset >> 16));
        // Function 0Bh reads the structure through DS:SI, so both must point at
        // MOVE_STRUCT_SEGMENT:0 before the call.
        pc::Regs regs = regs_with(0x0B00);
        regs.ds = s;
        regs.si = 0;
        machine.far_call(Machine::XMS_ENTRY_SEGMENT, Machine::XMS_ENTRY_OFFSET, regs);
        return regs;
    }

    Machine machine;
};

// AX = 4300h is the install check, answered with AL = 80h; AX = 4310h returns the entry point in
// ES:BX.
TEST_F(XmsTest, MultiplexFindsTheDriverAndItsEntryPoint) {
    pc::Regs regs = regs_with(0x4300);
    machine.interrupt(0x2F, regs);
    EXPECT_EQ(regs.ax, 0x4380);
    regs = regs_with(0x4310);
    machine.interrupt(0x2F, regs);
    EXPECT_EQ(regs.es, Machine::XMS_ENTRY_SEGMENT);
    EXPECT_EQ(regs.bx, Machine::XMS_ENTRY_OFFSET);

    // On the no-xms profile AX comes back unchanged, and calling the entry point anyway records
    // one fault instead of an answer.
    Machine bare(*pc::find_profile("no-xms"));
    regs = regs_with(0x4300);
    bare.interrupt(0x2F, regs);
    EXPECT_EQ(regs.ax, 0x4300);
    regs = regs_with(0x0000);
    bare.far_call(Machine::XMS_ENTRY_SEGMENT, Machine::XMS_ENTRY_OFFSET, regs);
    EXPECT_EQ(bare.faults().size(), 1u);
}

TEST_F(XmsTest, VersionComesFromTheProfile) {
    // Function 00h returns the version in AX. DX is loaded with 0x1234 first, so reading 0
    // afterwards shows the driver wrote it.
    for (auto [name, version] : {std::pair{"default", 0x0300}, {"xms200", 0x0200}, {"xms199", 0x0199}}) {
        Machine m(*pc::find_profile(name));
        pc::Regs regs = regs_with(0x0000, 0, 0, 0x1234);
        m.far_call(Machine::XMS_ENTRY_SEGMENT, Machine::XMS_ENTRY_OFFSET, regs);
        EXPECT_EQ(regs.ax, version) << name;
        EXPECT_EQ(regs.dx, 0);
    }
}

TEST_F(XmsTest, AllocateAndFreeKeepTheFreeAmount) {
    // Function 08h gives the largest free block in AX and the total free in DX, both in KB; with
    // nothing allocated, both are the full 16384.
    pc::Regs regs = xms(0x0800);
    EXPECT_EQ(regs.ax, 16384);
    EXPECT_EQ(regs.dx, 16384);

    // Handles count up from 1 in allocation order. A zero-KB request still gets a handle and a
    // non-null data pointer, but it takes nothing from the free total.
    const std::uint16_t frame = allocate_kb(938);
    const std::uint16_t empty = allocate_kb(0);
    EXPECT_EQ(frame, 1);
    EXPECT_EQ(empty, 2);
    EXPECT_EQ(machine.xms_free_kb(), 16384u - 938u);
    EXPECT_EQ(machine.xms_blocks(), (std::vector<pc::XmsBlockInfo>{{1, 938}, {2, 0}}));
    // The 938 KB block spans bytes 0 to 960511, and even its last byte still holds the 0xCD fill.
    EXPECT_EQ(machine.xms_block_data(frame)[938 * 1024 - 1], 0xCD) << "new blocks are not cleared";
    EXPECT_NE(machine.xms_block_data(empty), nullptr);
    // Any nonzero copy into the zero-size block runs past its end, so even 2 bytes fail with the
    // destination-offset error A6h.
    EXPECT_EQ(move(2, 0, far(DATA_SEGMENT, 0), empty, 0).bx & 0xFF, 0xA6);

    // With 938 KB already taken, a request for all 16384 KB is refused with A0h.
    regs = xms(0x0900, 16384);
    EXPECT_EQ(regs.ax, 0);
    EXPECT_EQ(regs.bx & 0xFF, 0xA0);

    // Function 0Ah returns the KB to the pool and drops the block's data, leaving nullptr. A
    // second free of the same handle is refused with A2h.
    EXPECT_EQ(xms(0x0A00, frame).ax, 1);
    EXPECT_EQ(machine.xms_free_kb(), 16384u);
    EXPECT_EQ(machine.xms_block_data(frame), nullptr);
    regs = xms(0x0A00, frame);
    EXPECT_EQ(regs.ax, 0);
    EXPECT_EQ(regs.bx & 0xFF, 0xA2);
    EXPECT_NE(allocate_kb(1), 0);
    // the move, the allocation and the free refused; the successful calls and the query count nothing
    EXPECT_EQ(machine.counters().xms_failed_calls, 3u);
}

// On the low-ext profile a 600 KB request is refused with A0h, the same code given when memory
// runs out after earlier allocations.
TEST_F(XmsTest, LowExtendedMemoryRefusesALargeBlock) {
    Machine low(*pc::find_profile("low-ext"));
    pc::Regs regs = regs_with(0x0900, 0, 0, 600);
    low.far_call(Machine::XMS_ENTRY_SEGMENT, Machine::XMS_ENTRY_OFFSET, regs);
    EXPECT_EQ(regs.ax, 0);
    EXPECT_EQ(regs.bx & 0xFF, 0xA0);
}

// 2001:0000 and 2000:0010 are both linear 20010h, so the handle-0 pointer is resolved to a linear
// address before copying.
TEST_F(XmsTest, MovesCopyBothWaysWithHandleZeroAsSegmentOffset) {
    const std::uint16_t block = allocate_kb(64);
    pc_test::poke_bytes(machine, DATA_SEGMENT, 0x10, "ABCDEFGH");

    // DATA_SEGMENT:0010 -> block offset 0x8000; the same linear address written as 2001:0000
    EXPECT_EQ(move(8, 0, far(DATA_SEGMENT + 1, 0), block, 0x8000).ax, 1);
    EXPECT_EQ(std::memcmp(machine.xms_block_data(block) + 0x8000, "ABCDEFGH", 8), 0);

    // A move that ends exactly at the 64 KB block's end (0xFFFE + 2 = 0x10000) succeeds and leaves
    // BL at 0.
    machine.xms_block_data(block)[0xFFFE] = 'y';
    machine.xms_block_data(block)[0xFFFF] = 'z';
    const pc::Regs regs = move(2, block, 0xFFFE, 0, far(DATA_SEGMENT, 0x100));
    EXPECT_EQ(regs.ax, 1);
    EXPECT_EQ(regs.bx & 0xFF, 0);
    EXPECT_EQ(pc_test::peek_bytes(machine, DATA_SEGMENT, 0x100, 2), "yz");

    // Both moves count, and their lengths add up to 8 + 2 = 10 bytes.
    EXPECT_EQ(machine.counters().xms_moves, 2u);
    EXPECT_EQ(machine.counters().xms_bytes_moved, 10u);
}

// Every case must be refused before any byte is copied. The block's 0x11 fill and the 2048 'x'
// bytes at the data segment are checked whole afterwards.
TEST_F(XmsTest, BadMovesFailAndCopyNothing) {
    const std::uint16_t block = allocate_kb(1);  // 1024 bytes
    std::memset(machine.xms_block_data(block), 0x11, 1024);
    pc_test::poke_bytes(machine, DATA_SEGMENT, 0, std::string(2048, 'x'));
    struct Case {
        const char* what;
        std::uint32_t length;
        std::uint16_t source_handle;
        std::uint32_t source_offset;
        std::uint16_t dest_handle;
        std::uint32_t dest_offset;
        std::uint8_t error;
    };
    // A7h is for an odd length, A3h and A5h for unknown handles, A4h and A6h for a source or
    // destination range that does not fit. For example, 1022 + 4 = 1026 passes the 1024-byte
    // block, and FFFF:0000 is linear FFFF0h, so 0x20 bytes end at 100010h, past the first
    // megabyte.
    const Case cases[] = {
        {"odd length", 3, 0, far(DATA_SEGMENT, 0), block, 0, 0xA7},
        {"unknown source", 2, 9, 0, block, 0, 0xA3},
        {"unknown destination", 2, 0, far(DATA_SEGMENT, 0), 9, 0, 0xA5},
        {"past the block's end", 1026, 0, far(DATA_SEGMENT, 0), block, 0, 0xA6},
        {"offset past the block's end", 4, 0, far(DATA_SEGMENT, 0), block, 1022, 0xA6},
        {"source past the block's end", 4, block, 1022, 0, far(DATA_SEGMENT, 0), 0xA4},
        {"source past 1 MB", 0x20, 0, far(0xFFFF, 0x0000), block, 0, 0xA4},
        {"destination past 1 MB", 0x20, block, 0, 0, far(0xFFFF, 0x0000), 0xA6},
    };
    for (const Case& c : cases) {
        const pc::Regs regs = move(c.length, c.source_handle, c.source_offset, c.dest_handle, c.dest_offset);
        EXPECT_EQ(regs.ax, 0) << c.what;
        EXPECT_EQ(regs.bx & 0xFF, c.error) << c.what;
    }
    const std::vector<std::uint8_t> untouched(1024, 0x11);
    EXPECT_EQ(std::vector<std::uint8_t>(machine.xms_block_data(block), machine.xms_block_data(block) + 1024),
              untouched);
    EXPECT_EQ(pc_test::peek_bytes(machine, DATA_SEGMENT, 0, 2048), std::string(2048, 'x'));
    // A refused move still counts as a move, a failed move and a failed call, but adds nothing to
    // the bytes moved.
    EXPECT_EQ(machine.counters().xms_moves, std::size(cases));
    EXPECT_EQ(machine.counters().xms_failed_moves, std::size(cases));
    EXPECT_EQ(machine.counters().xms_failed_calls, std::size(cases));
    EXPECT_EQ(machine.counters().xms_bytes_moved, 0u);
}

// After INT 10h AX = 4F02h sets a VESA mode, read8 at A000:0000 sees the 0x42 through the video
// window. The move from that same address reads plain memory instead, where the byte is still 0.
TEST_F(XmsTest, MovesUseThePlainMemoryNotTheVideoWindows) {
    pc::Regs regs = regs_with(0x4F02, 0x8101);
    machine.interrupt(0x10, regs);
    machine.video_memory()[0] = 0x42;
    ASSERT_EQ(machine.read8(0xA000, 0), 0x42);
    const std::uint16_t block = allocate_kb(1);
    EXPECT_EQ(move(2, 0, far(0xA000, 0), block, 0).ax, 1);
    EXPECT_EQ(machine.xms_block_data(block)[0], 0);
}

// A move into C000:01FE reports success yet leaves those ROM bytes unchanged.
TEST_F(XmsTest, MovesIntoTheRomAreLost) {
    const std::uint16_t block = allocate_kb(1);
    const std::string rom = pc_test::peek_bytes(machine, 0xC000, 0x01FE, 4);
    EXPECT_EQ(move(4, block, 0, 0, far(0xC000, 0x01FE)).ax, 1);
    EXPECT_EQ(pc_test::peek_bytes(machine, 0xC000, 0x01FE, 4), rom);
    // BFFF:000E is linear BFFFEh, so the 4 bytes straddle C0000h: two land below it, and the ROM's
    // first two bytes still read 55 AA.
    EXPECT_EQ(move(4, block, 0, 0, far(0xBFFF, 0x000E)).ax, 1);  // the two bytes below C0000h land
    EXPECT_EQ(pc_test::peek_bytes(machine, 0xC000, 0x0000, 2), "\x55\xAA");
}

// Function 03h is answered with AX = 0 and BL = 80h.
TEST_F(XmsTest, UnknownFunctionIsNotImplemented) {
    const pc::Regs regs = xms(0x0300);
    EXPECT_EQ(regs.ax, 0);
    EXPECT_EQ(regs.bx & 0xFF, 0x80);
}

}  // namespace
