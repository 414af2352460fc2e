/*
 * Keeps a DOS-style chain of memory control blocks in the real-mode memory itself: each operation
 * rereads the MCBs, so the object holds only the arena's bounds. Allocation first joins runs of
 * free blocks, then takes the first block from the bottom that is large enough and splits off the
 * rest. Freeing only clears the owner, and resizing grows into the free blocks that follow. A
 * chain that breaks before its 'Z' block gives error 7.
 */
#include "pc/dos_arena.h"

#include <algorithm>

namespace pc {
namespace {

// Capping the end at the paragraph where the video windows begin keeps the arena in conventional
// memory.
constexpr std::uint32_t CONVENTIONAL_END_PARAGRAPH = VIDEO_WINDOWS_START / 16;
// What free conventional memory holds before anyone writes it: not zeroes.
constexpr std::uint8_t GARBAGE = 0xCD;

constexpr std::uint32_t paragraph_address(std::uint32_t segment) { return segment * 16u; }

}  // namespace

// At least one paragraph is asked for, so the first MCB fits; an end past conventional memory is
// cut back to it.
DosArena::DosArena(RealModeMemory& memory, std::uint16_t first_mcb, std::uint16_t paragraphs)
    : memory_(memory),
      first_mcb_(first_mcb),
      end_(std::min<std::uint32_t>(std::uint32_t{first_mcb} + std::max<std::uint16_t>(paragraphs, 1),
                                   CONVENTIONAL_END_PARAGRAPH)) {}

void DosArena::reset() {
    // The garbage covers the first MCB too; the free block then gets every paragraph but that one,
    // so an arena from 0800h to 0900h gives FFh paragraphs.
    const std::uint32_t first = paragraph_address(first_mcb_), end = paragraph_address(end_);
    std::fill_n(memory_.bytes_to_write(first, end - first), end - first, GARBAGE);
    create_mcb({first_mcb_, MCB_LAST, 0, static_cast<std::uint16_t>(end_ - first_mcb_ - 1)});
}

std::optional<DosArena::Mcb> DosArena::read_mcb(std::uint32_t segment) const {
    // Empty outside the arena, on a signature other than 'M' or 'Z', or for a block that would run
    // past end_.
    if (segment < first_mcb_ || segment >= end_) return std::nullopt;
    const std::uint32_t at = paragraph_address(segment);
    const std::uint8_t signature = memory_.get(at + MCB_SIGNATURE);
    if (signature != MCB_MIDDLE && signature != MCB_LAST) return std::nullopt;
    Mcb mcb{static_cast<std::uint16_t>(segment), signature, memory_.get16(at + MCB_OWNER),
            memory_.get16(at + MCB_SIZE)};
    if (mcb.next() > end_) return std::nullopt;
    return mcb;
}

void DosArena::write_mcb(const Mcb& mcb) {
    const std::uint32_t at = paragraph_address(mcb.segment);
    memory_.set(at + MCB_SIGNATURE, mcb.signature);
    memory_.set16(at + MCB_OWNER, mcb.owner);
    memory_.set16(at + MCB_SIZE, mcb.paragraphs);
}

void DosArena::create_mcb(const Mcb& mcb) {
    const std::uint32_t at = paragraph_address(mcb.segment);
    std::fill_n(memory_.bytes_to_write(at, 16), 16, 0);
    write_mcb(mcb);
}

bool DosArena::walk(std::vector<Mcb>& chain) const {
    // Appends without clearing chain; on a break, the blocks read so far stay in it.
    std::uint32_t segment = first_mcb_;
    for (;;) {
        const auto mcb = read_mcb(segment);
        if (!mcb) return false;
        chain.push_back(*mcb);
        if (mcb->is_last()) return true;
        segment = mcb->next();
    }
}

void DosArena::absorb_next(Mcb& mcb) {
    // Callers call this only after reading the next MCB successfully. That MCB's paragraph becomes
    // data (10h + 20h + 1 = 31h), and its signature makes this block last if it was last.
    const auto next = read_mcb(mcb.next());
    mcb.paragraphs = static_cast<std::uint16_t>(mcb.paragraphs + next->paragraphs + 1);
    mcb.signature = next->signature;
}

bool DosArena::join_free_runs() {
    // Swallowed MCBs stay in memory but drop off the chain; runs merged before a break stay
    // merged.
    std::uint32_t segment = first_mcb_;
    for (;;) {
        auto mcb = read_mcb(segment);
        if (!mcb) return false;
        if (mcb->is_free()) {
            while (!mcb->is_last()) {
                const auto next = read_mcb(mcb->next());
                if (!next) return false;
                if (!next->is_free()) break;
                absorb_next(*mcb);
            }
            write_mcb(*mcb);
        }
        if (mcb->is_last()) return true;
        segment = mcb->next();
    }
}

// Keeps `paragraphs` in the block and makes the rest a free block with its own MCB (of size 0 when
// only the MCB fits).
void DosArena::split(Mcb& mcb, std::uint16_t paragraphs) {
    // The remainder keeps the old signature: keeping 50h of 100h puts a free MCB at segment + 51h
    // with AFh paragraphs.
    if (mcb.paragraphs <= paragraphs) return;
    create_mcb({static_cast<std::uint16_t>(mcb.segment + paragraphs + 1), mcb.signature, 0,
                static_cast<std::uint16_t>(mcb.paragraphs - paragraphs - 1)});
    mcb.signature = MCB_MIDDLE;
    mcb.paragraphs = paragraphs;
}

std::uint8_t DosArena::allocate(std::uint16_t paragraphs, std::uint16_t owner, std::uint16_t& segment,
                                std::uint16_t& largest) {
    largest = 0;
    if (!join_free_runs()) return DOS_ARENA_TRASHED;
    std::vector<Mcb> chain;
    walk(chain);
    for (Mcb& mcb : chain) {
        if (!mcb.is_free()) continue;
        if (mcb.paragraphs >= paragraphs) {
            split(mcb, paragraphs);
            mcb.owner = owner;
            write_mcb(mcb);
            segment = static_cast<std::uint16_t>(mcb.segment + 1);
            return DOS_OK;
        }
        // Runs were joined first, so when no block fits, largest ends as the largest free block.
        largest = std::max(largest, mcb.paragraphs);
    }
    return DOS_NOT_ENOUGH_MEMORY;
}

std::optional<DosArena::Mcb> DosArena::find_block(std::uint16_t segment, std::uint8_t& error) const {
    std::vector<Mcb> chain;
    const bool whole = walk(chain);
    // Only MCBs on the chain match, so a segment inside a block gives error 9, or error 7 when the
    // chain broke before it.
    const std::uint16_t mcb_segment = static_cast<std::uint16_t>(segment - 1);
    for (const Mcb& mcb : chain) {
        if (mcb.segment == mcb_segment) return mcb;
    }
    error = whole ? DOS_BAD_BLOCK : DOS_ARENA_TRASHED;
    return std::nullopt;
}

std::uint8_t DosArena::free(std::uint16_t segment) {
    std::uint8_t error = DOS_OK;
    auto mcb = find_block(segment, error);
    if (!mcb) return error;
    // Only the owner is cleared; free neighbours are joined at the next allocate.
    mcb->owner = 0;
    write_mcb(*mcb);
    return DOS_OK;
}

std::uint8_t DosArena::resize(std::uint16_t segment, std::uint16_t paragraphs, std::uint16_t& largest) {
    largest = 0;
    std::uint8_t error = DOS_OK;
    auto mcb = find_block(segment, error);
    if (!mcb) return error;

    // What the block can reach: itself and the free blocks right after it.
    std::uint32_t reach = mcb->paragraphs;
    int free_after = 0;
    for (Mcb at = *mcb; !at.is_last();) {
        const auto next = read_mcb(at.next());
        if (!next) return DOS_ARENA_TRASHED;
        if (!next->is_free()) break;
        // Each free follower adds its paragraphs plus its MCB: 10h followed by a free 20h reaches
        // 31h.
        reach += std::uint32_t{next->paragraphs} + 1;
        ++free_after;
        at = *next;
    }
    if (paragraphs > reach) {
        largest = static_cast<std::uint16_t>(std::min<std::uint32_t>(reach, 0xFFFF));
        return DOS_NOT_ENOUGH_MEMORY;
    }
    // Absorbing every follower and then splitting back also serves shrinking; the owner is left as
    // it was.
    for (int i = 0; i < free_after; ++i) absorb_next(*mcb);
    split(*mcb, paragraphs);
    write_mcb(*mcb);
    return DOS_OK;
}

std::uint16_t DosArena::largest_free() const {
    std::vector<Mcb> chain;
    walk(chain);
    std::uint32_t largest = 0;
    std::uint32_t run = 0;
    bool in_run = false;
    for (const Mcb& mcb : chain) {
        if (!mcb.is_free()) {
            in_run = false;
            continue;
        }
        // Adjacent free blocks count as one, as allocate would join them: free 10h then free 20h
        // make 31h.
        run = in_run ? run + mcb.paragraphs + 1 : mcb.paragraphs;
        in_run = true;
        largest = std::max(largest, run);
    }
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(largest, 0xFFFF));
}

std::vector<ArenaBlock> DosArena::blocks() const {
    std::vector<Mcb> chain;
    walk(chain);
    std::vector<ArenaBlock> blocks;
    for (const Mcb& mcb : chain) blocks.push_back({mcb.segment, mcb.owner, mcb.paragraphs});
    return blocks;
}

}  // namespace pc
