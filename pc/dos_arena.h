// The DOS memory arena: a chain of memory control blocks in conventional memory, allocated first
// fit from the bottom, with free neighbours joined the way DOS joins them.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "pc/machine.h"
#include "pc/memory.h"

namespace pc {

// DOS error codes of the memory functions.
inline constexpr std::uint8_t DOS_OK = 0;
inline constexpr std::uint8_t DOS_ARENA_TRASHED = 7;
inline constexpr std::uint8_t DOS_NOT_ENOUGH_MEMORY = 8;
inline constexpr std::uint8_t DOS_BAD_BLOCK = 9;

// A memory control block: one paragraph just below the block it describes.
inline constexpr std::uint32_t MCB_SIGNATURE = 0;  // 'M', or 'Z' for the last block
inline constexpr std::uint32_t MCB_OWNER = 1;      // word, 0 = free
inline constexpr std::uint32_t MCB_SIZE = 3;       // word, paragraphs after the MCB
inline constexpr std::uint8_t MCB_MIDDLE = 'M';
inline constexpr std::uint8_t MCB_LAST = 'Z';

class DosArena {
public:
    // The arena covers `paragraphs` paragraphs from `first_mcb` on, its MCBs included.
    DosArena(RealModeMemory& memory, std::uint16_t first_mcb, std::uint16_t paragraphs);

    // One free block over the whole arena; its contents filled with a garbage pattern.
    void reset();

    std::uint8_t allocate(std::uint16_t paragraphs, std::uint16_t owner, std::uint16_t& segment,
                          std::uint16_t& largest);
    std::uint8_t free(std::uint16_t segment);
    std::uint8_t resize(std::uint16_t segment, std::uint16_t paragraphs, std::uint16_t& largest);
    std::uint16_t largest_free() const;
    std::vector<ArenaBlock> blocks() const;

private:
    struct Mcb {
        std::uint16_t segment;
        std::uint8_t signature;
        std::uint16_t owner;
        std::uint16_t paragraphs;
        bool is_last() const { return signature == MCB_LAST; }
        bool is_free() const { return owner == 0; }
        std::uint32_t next() const { return std::uint32_t{segment} + paragraphs + 1; }
    };

    std::optional<Mcb> read_mcb(std::uint32_t segment) const;
    void write_mcb(const Mcb& mcb);
    void create_mcb(const Mcb& mcb);
    // The chain in address order; false when it is broken (a bad signature or a block past the end).
    bool walk(std::vector<Mcb>& chain) const;
    bool join_free_runs();
    void absorb_next(Mcb& mcb);
    void split(Mcb& mcb, std::uint16_t paragraphs);
    std::optional<Mcb> find_block(std::uint16_t segment, std::uint8_t& error) const;

    RealModeMemory& memory_;
    std::uint16_t first_mcb_;
    std::uint32_t end_;  // first paragraph after the arena
};

}  // namespace pc
