// Going back to a snapshot, and the record of where memory was written that makes it cheap.
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "tests/pc/pc_test_support.h"

using pc::Machine;
using pc_test::peek_bytes;
using pc_test::poke_bytes;
using pc_test::regs_with;

namespace {

constexpr std::uint16_t DATA_SEGMENT = 0x2000;
constexpr std::uint16_t MOVE_SEGMENT = 0x0400;

void set_mode(Machine& m, std::uint16_t mode) {
    pc::Regs regs = regs_with(0x4F02, mode);
    m.interrupt(0x10, regs);
    ASSERT_EQ(regs.ax, 0x004F);
}

void set_window(Machine& m, std::uint16_t position) {
    pc::Regs regs = regs_with(0x4F05, 0, 0, position);
    m.interrupt(0x10, regs);
}

std::uint16_t xms_allocate(Machine& m, std::uint16_t kb) {
    pc::Regs regs = regs_with(0x0900, 0, 0, kb);
    m.far_call(Machine::XMS_ENTRY_SEGMENT, Machine::XMS_ENTRY_OFFSET, regs);
    return regs.dx;
}

// Moves `length` bytes from DATA_SEGMENT:0 into the block at `offset`.
void xms_store(Machine& m, std::uint16_t handle, std::uint32_t offset, std::uint16_t length) {
    const std::uint16_t fields[] = {length,
                                    0,
                                    0,
                                    0,
                                    DATA_SEGMENT,
                                    handle,
                                    static_cast<std::uint16_t>(offset),
                                    static_cast<std::uint16_t>(offset >> 16)};
    for (std::uint16_t i = 0; i < 8; ++i) m.write16(MOVE_SEGMENT, static_cast<std::uint16_t>(i * 2), fields[i]);
    pc::Regs regs = regs_with(0x0B00);
    regs.ds = MOVE_SEGMENT;
    m.far_call(Machine::XMS_ENTRY_SEGMENT, Machine::XMS_ENTRY_OFFSET, regs);
    ASSERT_EQ(regs.ax, 1);
}

TEST(MachineSnapshot, WrittenSpansCoverEachWriteAndAreTakenOnce) {
    Machine m;
    set_mode(m, 0x101);
    const std::uint16_t handle = xms_allocate(m, 64);
    m.take_written();

    set_window(m, 2);  // video memory 128 KB on
    m.write8(0xA000, 0x10, 1);
    m.write8(0xA000, 0x20, 2);
    poke_bytes(m, DATA_SEGMENT, 0, "ABCD");
    xms_store(m, handle, 0x100, 4);
    const pc::WrittenSpans written = m.take_written();
    EXPECT_EQ(written.video.first, 0x20010u);
    EXPECT_EQ(written.video.end, 0x20021u);
    ASSERT_EQ(written.xms.count(handle), 1u);
    EXPECT_EQ(written.xms.at(handle).first, 0x100u);
    EXPECT_EQ(written.xms.at(handle).end, 0x104u);
    EXPECT_LE(written.conventional.first, 0x20000u);  // the data and the move structure
    EXPECT_GE(written.conventional.end, 0x20004u);

    const pc::WrittenSpans again = m.take_written();
    EXPECT_TRUE(again.video.empty());
    EXPECT_TRUE(again.xms.empty());
    EXPECT_TRUE(again.conventional.empty());
}

// Going back twice to one snapshot: the second time copies only what was written since the first,
// and both must give the same machine, whatever was written between, and even after a mode set
// that cleared video memory written before the snapshot.
TEST(MachineSnapshot, RestoreGivesBackMemoryCardXmsAndCounters) {
    Machine m;
    set_mode(m, 0x101);
    const std::uint16_t handle = xms_allocate(m, 64);
    m.write8(0xA000, 0x5, 0x77);
    poke_bytes(m, DATA_SEGMENT, 0, "WXYZ");
    xms_store(m, handle, 0x10, 4);
    const Machine::Snapshot snapshot = m.snapshot();
    const pc::Counters counters = m.counters();

    for (int round = 0; round < 2; ++round) {
        set_window(m, 1);
        m.write8(0xA000, 0x5, 0x11);
        poke_bytes(m, DATA_SEGMENT, 0, "abcd");
        xms_store(m, handle, 0x10, 4);
        xms_allocate(m, 4);
        set_mode(m, 0x101);  // clears the byte written before the snapshot
        m.restore(snapshot);

        EXPECT_EQ(m.current_mode(), 0x101) << round;
        EXPECT_EQ(m.window_position(0), 0) << round;
        EXPECT_EQ(m.video_memory()[0x5], 0x77) << round;
        EXPECT_EQ(m.video_memory()[0x10005], 0) << round;
        EXPECT_EQ(peek_bytes(m, DATA_SEGMENT, 0, 4), "WXYZ") << round;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.xms_block_data(handle)) + 0x10, 4), "WXYZ") << round;
        EXPECT_EQ(m.xms_blocks().size(), 1u) << round;
        EXPECT_EQ(m.counters().xms_moves, counters.xms_moves) << round;
        EXPECT_EQ(m.counters().window_sets_int10, counters.window_sets_int10) << round;
    }
}

}  // namespace
