// The read buffers as blocks of the DOS allocator (function 48h), 64 KB each. The program runs in
// flat real mode so that its near pointers reach them: a buffer's pointer is its distance from
// the start of the program's segment.

#include "tools/layer_combiner/read_buffers.h"

#include <cstring>

#include "dos/lib/dos_calls.h"
#include "dos/lib/flat_real_mode.h"

namespace laymerge {
namespace {

constexpr std::uint16_t BLOCK_PARAGRAPHS = 0x1000;  // 64 KB: READ_BLOCK bytes and one spare

std::uint8_t* near_pointer(std::uint16_t segment) {
    const std::uint32_t distance = static_cast<std::uint32_t>(segment - dos::own_segment()) << 4;
    return reinterpret_cast<std::uint8_t*>(static_cast<std::uintptr_t>(distance));
}

std::uint16_t segment_of(const std::uint8_t* buffer) {
    return static_cast<std::uint16_t>(dos::own_segment() + (reinterpret_cast<std::uintptr_t>(buffer) >> 4));
}

}  // namespace

bool take_read_buffers(ReadBuffers& buffers) {
    if (!dos::flat_real_mode()) return false;
    for (std::uint8_t*& buffer : buffers.layer) {
        const dos::Answer block = dos::allocate(BLOCK_PARAGRAPHS);
        if (block.error != 0 || block.value < dos::own_segment()) {
            if (block.error == 0) dos::free_block(block.value);
            give_back_read_buffers(buffers);
            return false;
        }
        buffer = near_pointer(block.value);
        std::memset(buffer, 0, READ_BLOCK);
    }
    return true;
}

void give_back_read_buffers(ReadBuffers& buffers) {
    for (std::uint8_t*& buffer : buffers.layer) {
        if (buffer != nullptr) dos::free_block(segment_of(buffer));
        buffer = nullptr;
    }
}

}  // namespace laymerge
