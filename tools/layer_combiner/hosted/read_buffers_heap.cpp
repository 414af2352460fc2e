// The read buffers from the C heap, seen in place.

#include "tools/layer_combiner/read_buffers.h"

#include <cstdlib>

namespace laymerge {
namespace {

// A block stores a heap pointer as an integer, and 0 means there is no buffer.
std::uint8_t* address_of(std::uintptr_t block) { return reinterpret_cast<std::uint8_t*>(block); }

}  // namespace

bool take_read_buffers(ReadBuffers& buffers) {
    for (std::uintptr_t& block : buffers.block) {
        // calloc zero-fills each buffer. On failure, every block is passed to
        // give_back_read_buffers, which frees it and sets it to 0.
        block = reinterpret_cast<std::uintptr_t>(std::calloc(READ_BLOCK, 1));
        if (block == 0) {
            give_back_read_buffers(buffers);
            return false;
        }
    }
    return true;
}

void give_back_read_buffers(ReadBuffers& buffers) {
    for (std::uintptr_t& block : buffers.block) {
        // Freeing a null pointer does nothing, so blocks holding 0 pass through harmlessly.
        std::free(address_of(block));
        block = 0;
    }
}

std::uint16_t fill_read_buffer(ReadBuffers& buffers, std::uint8_t layer, rt::File& input, rt::CallSite site) {
    // Reads up to READ_BLOCK bytes from the input's current position into this layer's buffer,
    // returning rt::read_some's count.
    return rt::read_some(input, address_of(buffers.block[layer]), READ_BLOCK, site);
}

std::uint16_t view_read_buffers(const ReadBuffers& buffers, std::uint16_t offset, std::uint16_t count,
                                LayerViews& views) {
    // The views point straight into the buffers, so all count positions are visible at once.
    // combine_positions then finishes in one pass.
    for (std::uint8_t layer = 0; layer < LAYER_COUNT; ++layer) views[layer] = address_of(buffers.block[layer]) + offset;
    return count;
}

}  // namespace laymerge
