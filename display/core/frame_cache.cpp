#include "display/core/frame_cache.h"

#include "display/core/ext_memory.h"

namespace vesadisp {
namespace {

static_assert(CACHE_SLOTS * std::uint32_t{CHUNK_BYTES} == 0x10000ul, "the slots fill the 64 KB buffer");
static_assert((FRAME_BLOCK_BYTES >> CHUNK_SHIFT) < (EMPTY_SLOT >> 1), "every chunk has a tag");

bool overwritten_whole(std::uint16_t chunk) {
    const CopyRange& range = driver.pixels.overwritten;
    const std::uint32_t first = static_cast<std::uint32_t>(chunk) << CHUNK_SHIFT;
    return first >= range.first && first + CHUNK_BYTES <= range.end;
}

}  // namespace

FarPtr buffer_address(std::uint32_t frame_byte) {
    return driver.memory.transfer_buffer.plus(static_cast<std::uint16_t>(frame_byte));
}

void map_chunk(std::uint16_t chunk, CopyUse use) {
    const std::uint16_t slot_index = chunk % CACHE_SLOTS;
    std::uint16_t& tag = driver.pixels.slot_tags[slot_index];
    if ((tag >> 1) != chunk) {
        const FarPtr slot = driver.memory.transfer_buffer.plus(static_cast<std::uint16_t>(slot_index << CHUNK_SHIFT));
        if (tag & SLOT_DIRTY) move_chunk(static_cast<std::uint16_t>(tag >> 1), slot, false);
        if (use == COPY_READ || !overwritten_whole(chunk)) move_chunk(chunk, slot, true);
        tag = static_cast<std::uint16_t>(chunk << 1);
    }
    if (use == COPY_WRITE) tag |= SLOT_DIRTY;
}

void empty_cache() {
    for (std::uint16_t& tag : driver.pixels.slot_tags) tag = EMPTY_SLOT;
}

void begin_overwrite(std::uint32_t first, std::uint32_t end) { driver.pixels.overwritten = {first, end}; }

void end_overwrite() { driver.pixels.overwritten = {0, 0}; }

}  // namespace vesadisp
