// The TransferBuffer as a small cache of the FrameBuffer copy: CACHE_SLOTS slots of CHUNK_BYTES,
// chunk c of the copy in slot c % CACHE_SLOTS, each with a dirty flag (see driver_state.h).
//
// A byte of the copy at raster address L sits at offset L % 65536 of the TransferBuffer whichever
// chunk size is chosen, so walks address the copy as they would one resident 64 KB page; what
// changes is that a chunk is fetched only when first used, written back only when it was written
// and is evicted, and not fetched at all when a store covers it whole.
//
// 8 slots of 8 KB, by the XMS time of the demo CAD screen at 50 us a move plus 10 MB/s (a 386):
// one 64 KB page took 2.53 s at 640x480, 6.21 s at 1024x768 and 10.57 s at 1600x1200; with one
// move per chunk, 8 KB slots take 0.95, 2.73 and 6.25 s; 4 KB slots 0.86, 2.65 and 6.30 s but
// make a full-screen block at 1024x768 11% dearer than one page did (8 KB: 5%); 16 KB slots 1.09,
// 3.06 and 6.58 s. Writing back the dirty chunks that follow an evicted one in the same move
// takes 8 KB slots to 0.98, 2.71 and 6.13 s, and the block to 3%; fetching a line's chunks
// beside the one it needs in the same move, to 0.97, 2.67 and 6.03 s.
#pragma once
#include <cstdint>

#include "display/core/driver_state.h"
#include "display/platform/far_ptr.h"

namespace vesadisp {

// How a walk uses the copy's bytes: reading only, or writing (read-modify-write or stores).
enum CopyUse : std::uint8_t { COPY_UNMAPPED = 0, COPY_READ = 1, COPY_WRITE = 2 };

// The chunk of the copy's byte at raster address frame_byte.
[[gnu::always_inline]] inline std::uint16_t chunk_of(std::uint32_t frame_byte) {
    return static_cast<std::uint16_t>(frame_byte >> CHUNK_SHIFT);
}

// The chunk of the byte at offset `offset` of 64 KB page `page` of the copy.
[[gnu::always_inline]] inline std::uint16_t chunk_at(std::uint16_t page, std::uint16_t offset) {
    return static_cast<std::uint16_t>(page << (16 - CHUNK_SHIFT) | offset >> CHUNK_SHIFT);
}

// Makes the chunk resident for the use, fetching it (unless a store in progress covers it whole)
// after writing back the dirty chunk its slot held. Callers that test the tag first save a call.
void map_chunk(std::uint16_t chunk, CopyUse use);

// True when the chunk is resident and, for writing, already marked dirty.
[[gnu::always_inline]] inline bool chunk_ready(std::uint16_t chunk, CopyUse use) {
    const std::uint16_t tag = driver.pixels.slot_tags[chunk % CACHE_SLOTS];
    return use == COPY_WRITE ? tag == (chunk << 1 | SLOT_DIRTY) : (tag >> 1) == chunk;
}

[[gnu::always_inline]] inline void use_chunk(std::uint16_t chunk, CopyUse use) {
    if (!chunk_ready(chunk, use)) map_chunk(chunk, use);
}

// Where the copy's byte at raster address frame_byte sits in the TransferBuffer (resident or not).
FarPtr buffer_address(std::uint32_t frame_byte);

// Forgets every chunk without writing any back: for a FrameBuffer whose contents are undefined
// (after a mode set).
void empty_cache();

// Marks the copy bytes first to before end as stored whole by the walk that follows, until
// end_overwrite: chunks inside are then not fetched.
void begin_overwrite(std::uint32_t first, std::uint32_t end);
void end_overwrite();

// Marks the copy bytes from `low` to `high` as those a line walks through, every chunk between
// them, until end_line: a fetch then takes along, in the same move, the chunks of the line on
// either side that land in slots holding no written chunk.
void begin_line(std::uint32_t low, std::uint32_t high);
void end_line();

}  // namespace vesadisp
