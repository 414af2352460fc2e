// The XMS driver: found through INT 2Fh, called at its entry point with the function in AH.
// Extended memory blocks are kept apart from the 1 MB; moves copy between them and real-mode
// memory with the move-structure rules of the XMS standard.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/written_spans.h"

namespace pc {

// Error codes in BL.
inline constexpr std::uint8_t XMS_NOT_IMPLEMENTED = 0x80;
inline constexpr std::uint8_t XMS_OUT_OF_MEMORY = 0xA0;
inline constexpr std::uint8_t XMS_NO_HANDLES = 0xA1;
inline constexpr std::uint8_t XMS_BAD_HANDLE = 0xA2;
inline constexpr std::uint8_t XMS_BAD_SOURCE_HANDLE = 0xA3;
inline constexpr std::uint8_t XMS_BAD_SOURCE_OFFSET = 0xA4;
inline constexpr std::uint8_t XMS_BAD_DEST_HANDLE = 0xA5;
inline constexpr std::uint8_t XMS_BAD_DEST_OFFSET = 0xA6;
inline constexpr std::uint8_t XMS_BAD_LENGTH = 0xA7;

class XmsDriver {
public:
    explicit XmsDriver(const XmsProfile& profile);

    // INT 2Fh with AH = 43h: false when the call is not one the driver answers.
    bool multiplex(Regs& regs) const;
    // A far call to the entry point. The move structure is read through the processor's view of
    // memory; the data moved comes from and goes to the plain bytes of `memory`.
    void call(const Machine& machine, RealModeMemory& memory, Counters& counters, Regs& regs);

    std::uint32_t free_kb() const { return free_kb_; }
    std::vector<XmsBlockInfo> blocks() const;
    std::uint8_t* block_data(std::uint16_t handle);
    const std::uint8_t* block_data(std::uint16_t handle) const;

    // `count` bytes of a block from `offset` on set to `value`, as written; false, changing
    // nothing, when the block is not there or shorter.
    bool fill(std::uint16_t handle, std::uint32_t offset, std::uint32_t count, std::uint8_t value);
    // The bytes of each block that moves (or allocations) wrote since last taken.
    std::map<std::uint16_t, ByteSpan> take_written();
    // Back to the blocks of `saved` (a driver of the same profile). When both hold the same
    // handles and sizes, only the bytes in `changed` are copied; else everything is.
    void restore(const XmsDriver& saved, const std::map<std::uint16_t, ByteSpan>* changed);

private:
    struct Block {
        std::uint32_t size_kb;
        std::vector<std::uint8_t> bytes;
    };
    void version(Regs& regs) const;
    void query_free(Regs& regs) const;
    void allocate(Regs& regs);
    void free(Regs& regs);
    void move(const Machine& machine, RealModeMemory& memory, Counters& counters, Regs& regs);
    std::uint16_t next_free_handle() const;

    XmsProfile profile_;
    std::uint32_t free_kb_;
    std::map<std::uint16_t, Block> blocks_;
    std::uint16_t last_handle_ = 0;
    std::map<std::uint16_t, ByteSpan> written_;
};

}  // namespace pc
