// The FrameBuffer in extended memory and the TransferBuffer through which it is reached.
#pragma once
#include <cstdint>

#include "display/core/build_config.h"
#include "display/platform/far_ptr.h"

namespace vesadisp {

// Both surfaces, picture then save surface, one byte per pixel.
inline constexpr std::uint32_t FRAME_BYTES = 2ul * SCREEN_WIDTH * SCREEN_HEIGHT;
inline constexpr std::uint32_t PAGE_BYTES = 65536ul;
// Pages the two surfaces touch; the last one is partial in three builds.
inline constexpr std::uint16_t FRAME_PAGES = static_cast<std::uint16_t>((FRAME_BYTES + PAGE_BYTES - 1) / PAGE_BYTES);
// The block asked of the XMS driver, rounded up to whole kilobytes. Where it ends inside its last
// page, the moves of that page are shortened to end with the block.
inline constexpr std::uint16_t FRAME_BLOCK_KB = static_cast<std::uint16_t>((FRAME_BYTES + 1023) / 1024);
inline constexpr std::uint32_t FRAME_BLOCK_BYTES = FRAME_BLOCK_KB * 1024ul;
inline constexpr std::uint16_t TRANSFER_PARAGRAPHS = 0x1000;

// True when both blocks are ready (or already were), false after printing why not.
bool prepare_memory();
void release_memory();
// Moves `count` chunks of the FrameBuffer from chunk `first` on, CHUNK_BYTES each (less for the
// last, partial chunk of the block), between it and the TransferBuffer: into the buffer (`fetch`)
// or out to the block. Callers pass chunks inside the block, at most 64 KB of them.
void move_chunks(std::uint16_t first, std::uint16_t count, FarPtr buffer, bool fetch);

}  // namespace vesadisp
