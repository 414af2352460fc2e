/*
 * Exercises the DOS memory arena of a fresh Machine through INT 21h functions 48h, 49h and 4Ah,
 * and through direct calls such as dos_allocate and dos_free. machine.arena() lists each block as
 * its MCB segment, owner and size in paragraphs, and some tests also read the MCB bytes in memory.
 * Each block costs its size plus one paragraph for its MCB, and an allocation returns the segment
 * just past that MCB, so the arithmetic below adds 1 for each block.
 */
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "tests/pc/pc_test_support.h"

using pc::ArenaBlock;
using pc::Machine;
using pc_test::carry;
using pc_test::regs_with;

namespace {

constexpr std::uint16_t FIRST = Machine::ARENA_FIRST_MCB;
constexpr std::uint16_t HOST = Machine::HOST_PSP;
constexpr std::uint16_t WHOLE = 0x9800 - 1;  // the default arena's one free block

class DosArenaTest : public ::testing::Test {
protected:
    // AH=48h takes the paragraph count in BX and returns the new block's segment in AX.
    std::uint16_t allocate(std::uint16_t paragraphs) {
        pc::Regs regs = regs_with(0x4800, paragraphs);
        machine.interrupt(0x21, regs);
        EXPECT_FALSE(carry(regs)) << "allocating " << paragraphs;
        return regs.ax;
    }
    // dos_free returns the DOS error code, which is 0 on success.
    void release(std::uint16_t segment) { ASSERT_EQ(machine.dos_free(segment), 0); }

    Machine machine;
};

TEST_F(DosArenaTest, StartsAsOneFreeBlockEndingAtVideoMemory) {
    EXPECT_EQ(machine.arena(), (std::vector<ArenaBlock>{{FIRST, 0, WHOLE}}));
    EXPECT_EQ(machine.read8(FIRST, 0), 'Z');
    EXPECT_EQ(machine.dos_largest_free(), WHOLE);
}

TEST_F(DosArenaTest, AllocationSplitsTheFreeBlockWithMcbsInMemory) {
    EXPECT_EQ(allocate(0x10), FIRST + 1);
    EXPECT_EQ(machine.arena(), (std::vector<ArenaBlock>{{FIRST, HOST, 0x10}, {FIRST + 0x11, 0, WHOLE - 0x11}}));
    // 'M', owner 0700h, size 0010h; then the rest: 'Z', free
    EXPECT_EQ(pc_test::peek_bytes(machine, FIRST, 0, 5), std::string("M\x00\x07\x10\x00", 5));
    EXPECT_EQ(machine.read8(FIRST + 0x11, 0), 'Z');
    EXPECT_EQ(machine.read16(FIRST + 0x11, 1), 0);
}

TEST_F(DosArenaTest, FirstFitTakesTheLowestHoleThatIsLargeEnough) {
    const std::uint16_t a = allocate(0x10);
    const std::uint16_t b = allocate(0x20);
    const std::uint16_t c = allocate(0x10);
    release(b);
    // a, b and c sit at FIRST+1, FIRST+12h and FIRST+33h. The freed 20h hole at b is too small for
    // 30h, so the block goes past c's 10h paragraphs and lands at c+11h.
    EXPECT_EQ(allocate(0x30), c + 0x11);  // the hole is too small
    EXPECT_EQ(allocate(0x08), b);         // the hole fits
    // Taking 08h from the 20h hole leaves an MCB at b+08h followed by 20h - 08h - 1 = 17h
    // paragraphs.
    EXPECT_EQ(allocate(0x17), b + 0x09);  // exactly what is left of it
    EXPECT_EQ(a, FIRST + 1);
}

TEST_F(DosArenaTest, FreeBlocksAreJoinedByTheNextAllocation) {
    const std::uint16_t a = allocate(0x10);
    const std::uint16_t b = allocate(0x20);
    allocate(0x10);
    release(a);
    release(b);
    // freeing only marks the blocks free
    EXPECT_EQ(machine.arena().size(), 4u);
    // The tail block is still the largest: WHOLE less 11h, 21h and 11h for the three blocks.
    EXPECT_EQ(machine.dos_largest_free(), WHOLE - 0x11 * 2 - 0x21);
    // This request fails, yet the chain is walked and the free blocks a and b are merged, leaving
    // three blocks.
    pc::Regs regs = regs_with(0x4800, 0xFFFF);
    machine.interrupt(0x21, regs);
    EXPECT_EQ(machine.arena().size(), 3u);
    // the joined hole takes a block as large as both and the MCB between them
    EXPECT_EQ(allocate(0x31), a);
}

TEST_F(DosArenaTest, SplitLeavesAnMcbEvenForAnEmptyRemainder) {
    allocate(0x10);
    const std::uint16_t b = allocate(0x20);
    allocate(0x10);
    release(b);
    // 20h - 1Fh - 1 = 0 paragraphs remain, and that empty remainder still gets an MCB at b+1Fh.
    EXPECT_EQ(allocate(0x1F), b);
    const auto blocks = machine.arena();
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(blocks[2], (ArenaBlock{static_cast<std::uint16_t>(b + 0x1F), 0, 0}));
}

TEST_F(DosArenaTest, ImpossibleRequestReportsTheLargestFreeBlock) {
    struct Case {
        std::uint16_t paragraphs;
        std::uint16_t largest;
    };
    allocate(0x100);
    // The 100h block and its MCB took 101h paragraphs, so a request for WHOLE no longer fits
    // either.
    for (const Case c : {Case{0xFFFF, WHOLE - 0x101}, Case{WHOLE, WHOLE - 0x101}}) {
        pc::Regs regs = regs_with(0x4800, c.paragraphs);
        machine.interrupt(0x21, regs);
        EXPECT_TRUE(carry(regs));
        EXPECT_EQ(regs.ax, 8);
        EXPECT_EQ(regs.bx, c.largest);
    }
}

TEST_F(DosArenaTest, HighPlacementBySpacerLandsTheBlockAtTheTop) {
    // The driver's trick: ask for everything, take a spacer of largest - n - 2, then n.
    constexpr std::uint16_t n = 0x1000;
    std::uint16_t segment = 0;
    std::uint16_t largest = 0;
    ASSERT_EQ(machine.dos_allocate(0xFFFF, segment, largest), 8);
    std::uint16_t spacer = 0;
    std::uint16_t block = 0;
    // Splitting off the spacer leaves a free tail of WHOLE - spacer - 1 = n + 1 paragraphs.
    ASSERT_EQ(machine.dos_allocate(static_cast<std::uint16_t>(largest - n - 2), spacer, largest), 0);
    // Taking n from those n + 1 leaves one paragraph, room only for an MCB with no block behind
    // it.
    ASSERT_EQ(machine.dos_allocate(n, block, largest), 0);
    release(spacer);
    // The second extra paragraph stays behind the block as an empty free block.
    EXPECT_EQ(block + n, 0x9FFF);
    EXPECT_EQ(machine.arena().back(), (ArenaBlock{0x9FFF, 0, 0}));
    EXPECT_EQ(machine.dos_largest_free(), WHOLE - n - 2);
}

TEST_F(DosArenaTest, FreeingSomethingThatIsNotABlockGivesError9) {
    const std::uint16_t a = allocate(0x10);
    // None of these is the segment just past an MCB in the chain.
    for (std::uint16_t segment : {std::uint16_t(a + 1), std::uint16_t(0x1234), std::uint16_t(0)}) {
        pc::Regs regs = regs_with(0x4900);
        regs.es = segment;
        machine.interrupt(0x21, regs);
        EXPECT_TRUE(carry(regs));
        EXPECT_EQ(regs.ax, 9) << segment;
    }
    pc::Regs regs = regs_with(0x4900);
    regs.es = a;
    machine.interrupt(0x21, regs);
    EXPECT_FALSE(carry(regs));
}

TEST_F(DosArenaTest, ResizeGrowsIntoFreeNeighboursAndShrinksBySplitting) {
    const std::uint16_t a = allocate(0x10);
    const std::uint16_t b = allocate(0x10);
    const std::uint16_t c = allocate(0x10);
    release(b);

    auto resize = [&](std::uint16_t segment, std::uint16_t paragraphs) {
        pc::Regs regs = regs_with(0x4A00, paragraphs);
        regs.es = segment;
        machine.interrupt(0x21, regs);
        return regs;
    };
    // a can reach its own 10h, b's 10h and b's MCB
    pc::Regs regs = resize(a, 0x22);
    EXPECT_TRUE(carry(regs));
    EXPECT_EQ(regs.ax, 8);
    EXPECT_EQ(regs.bx, 0x21);
    EXPECT_EQ(machine.arena()[0].paragraphs, 0x10);  // a failed resize changes nothing

    EXPECT_FALSE(carry(resize(a, 0x18)));
    EXPECT_EQ(machine.arena()[0], (ArenaBlock{FIRST, HOST, 0x18}));
    // Growing a to 18h leaves 21h - 18h - 1 = 8h paragraphs free, behind a new MCB at a+18h.
    EXPECT_EQ(machine.arena()[1], (ArenaBlock{static_cast<std::uint16_t>(a + 0x18), 0, 0x08}));

    // c is followed by the big free block; shrinking it leaves one free block behind it
    EXPECT_FALSE(carry(resize(c, 0x04)));
    const auto blocks = machine.arena();
    // c's freed rest joins the free tail, which runs from the MCB at c+4 up to A000h and so holds
    // A000h - (c+4) - 1 paragraphs.
    EXPECT_EQ(blocks.back(),
              (ArenaBlock{static_cast<std::uint16_t>(c + 4), 0, static_cast<std::uint16_t>(0xA000 - c - 5)}));

    regs = resize(0x1234, 1);
    EXPECT_EQ(regs.ax, 9);
}

TEST_F(DosArenaTest, BrokenChainIsReportedNotFollowed) {
    const std::uint16_t a = allocate(0x10);
    // Corrupts the signature byte of a's MCB, which sits one paragraph below a.
    machine.write8(a - 1, 0, 'X');
    std::uint16_t segment = 0;
    std::uint16_t largest = 0;
    // The call returns error 7, and arena() then lists nothing rather than walking past the bad
    // MCB.
    EXPECT_EQ(machine.dos_allocate(1, segment, largest), 7);
    EXPECT_TRUE(machine.arena().empty());
}

TEST_F(DosArenaTest, ConsoleFunctionsWriteCharactersAndDollarStrings) {
    pc::Regs regs = regs_with(0x0200, 0, 0, 'A');
    machine.interrupt(0x21, regs);
    const std::uint16_t text = allocate(1);
    pc_test::poke_bytes(machine, text, 0, "ok\r\n$not this");
    // AH=09h writes the text at DS:DX up to the first '$', and the '$' itself is not written.
    regs = regs_with(0x0900, 0, 0, 0);
    regs.ds = text;
    machine.interrupt(0x21, regs);
    EXPECT_EQ(machine.console(), "Aok\r\n");
    // The count of three covers both console functions and the allocation between them.
    EXPECT_EQ(machine.counters().dos_calls, 3u);
    machine.clear_console();
    EXPECT_EQ(machine.console(), "");
}

}  // namespace
