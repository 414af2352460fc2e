// The read buffers from the C heap.

#include "tools/layer_combiner/read_buffers.h"

#include <cstdlib>

namespace laymerge {

bool take_read_buffers(ReadBuffers& buffers) {
    for (std::uint8_t*& buffer : buffers.layer) {
        buffer = static_cast<std::uint8_t*>(std::calloc(READ_BLOCK, 1));
        if (buffer == nullptr) {
            give_back_read_buffers(buffers);
            return false;
        }
    }
    return true;
}

void give_back_read_buffers(ReadBuffers& buffers) {
    for (std::uint8_t*& buffer : buffers.layer) {
        std::free(buffer);
        buffer = nullptr;
    }
}

}  // namespace laymerge
