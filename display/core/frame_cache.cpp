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

// True when slot `slot` may take chunk `chunk` of the line in progress along with a fetch: the
// chunk is the line's and not there yet, and the slot holds nothing written.
bool line_chunk_for(std::uint16_t slot, std::uint16_t chunk) {
    const PixelState& p = driver.pixels;
    const std::uint16_t tag = p.slot_tags[slot];
    return chunk >= p.line_first_chunk && chunk <= p.line_last_chunk && (tag & SLOT_DIRTY) == 0 && (tag >> 1) != chunk;
}

// Fetches the chunk into its slot, in one move with the line's chunks beside it (a line passes
// through every chunk between its ends, so none of them is fetched in vain).
void fetch(std::uint16_t chunk, std::uint16_t slot) {
    std::array<std::uint16_t, CACHE_SLOTS>& tags = driver.pixels.slot_tags;
    std::uint16_t first = slot, last = slot;
    while (first > 0 && line_chunk_for(first - 1, static_cast<std::uint16_t>(chunk - (slot - first) - 1))) --first;
    while (last + 1 < CACHE_SLOTS && line_chunk_for(last + 1, static_cast<std::uint16_t>(chunk + (last - slot) + 1))) {
        ++last;
    }
    const std::uint16_t first_chunk = static_cast<std::uint16_t>(chunk - (slot - first));
    for (std::uint16_t s = first; s <= last; ++s)
        tags[s] = static_cast<std::uint16_t>((first_chunk + (s - first)) << 1);
    move_chunks(first_chunk, static_cast<std::uint16_t>(last - first + 1),
                driver.memory.transfer_buffer.plus(static_cast<std::uint16_t>(first << CHUNK_SHIFT)), true);
}

}  // namespace

FarPtr buffer_address(std::uint32_t frame_byte) {
    return driver.memory.transfer_buffer.plus(static_cast<std::uint16_t>(frame_byte));
}

void map_chunk(std::uint16_t chunk, CopyUse use) {
    const std::uint16_t slot_index = chunk % CACHE_SLOTS;
    std::uint16_t& tag = driver.pixels.slot_tags[slot_index];
    if ((tag >> 1) != chunk) {
        if (tag & SLOT_DIRTY) write_back(slot_index);
        if (use == COPY_READ || !overwritten_whole(chunk)) {
            fetch(chunk, slot_index);
        } else {
            tag = static_cast<std::uint16_t>(chunk << 1);
        }
    }
    if (use == COPY_WRITE) tag |= SLOT_DIRTY;
}

void empty_cache() {
    for (std::uint16_t& tag : driver.pixels.slot_tags) tag = EMPTY_SLOT;
    end_line();
}

void begin_overwrite(std::uint32_t first, std::uint32_t end) { driver.pixels.overwritten = {first, end}; }

void end_overwrite() { driver.pixels.overwritten = {0, 0}; }

void begin_line(std::uint32_t low, std::uint32_t high) {
    driver.pixels.line_first_chunk = chunk_of(low);
    driver.pixels.line_last_chunk = chunk_of(high);
}

void end_line() {
    driver.pixels.line_first_chunk = 1;
    driver.pixels.line_last_chunk = 0;
}

}  // namespace vesadisp
