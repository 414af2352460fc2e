#include "display/core/frame_cache.h"

#include <array>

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

// Writes back the dirty chunk of slot `slot` in one move with the dirty chunks after it in the
// buffer that follow it in the copy too, as a walk in address order leaves them: one XMS call for
// up to 64 KB instead of one per chunk. (Taking the dirty chunks before it as well moved more
// bytes on the demo CAD screen, for chunks written again after their early write-back.)
void write_back(std::uint16_t slot) {
    std::array<std::uint16_t, CACHE_SLOTS>& tags = driver.pixels.slot_tags;
    std::uint16_t last = slot;
    while (last + 1 < CACHE_SLOTS && tags[last + 1] == tags[last] + 2) ++last;  // the next chunk, dirty
    for (std::uint16_t s = slot; s <= last; ++s) tags[s] = static_cast<std::uint16_t>(tags[s] & ~SLOT_DIRTY);
    move_chunks(static_cast<std::uint16_t>(tags[slot] >> 1), static_cast<std::uint16_t>(last - slot + 1),
                driver.memory.transfer_buffer.plus(static_cast<std::uint16_t>(slot << CHUNK_SHIFT)), false);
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
        if (tag & SLOT_DIRTY) write_back(slot_index);
        if (use == COPY_READ || !overwritten_whole(chunk)) move_chunks(chunk, 1, slot, true);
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
