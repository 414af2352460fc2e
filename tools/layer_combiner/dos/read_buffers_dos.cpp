// The read buffers as blocks of the DOS allocator (function 48h), 64 KB each and each its own
// segment, so that the program needs nothing but real-mode addressing: DOS reads into a buffer
// through its segment, and the combining step sees a run of positions copied into a near
// window of the program's own segment.

#include "tools/layer_combiner/read_buffers.h"

#include <algorithm>

#include "dos/lib/dos_calls.h"
#include "tools/runtime/run_time_error.h"

namespace laymerge {
namespace {

constexpr std::uint16_t BLOCK_PARAGRAPHS = 0x1000;  // 64 KB: READ_BLOCK bytes and one spare
constexpr std::uint16_t WINDOW_POSITIONS = 1024;    // 4 KB of near memory for the four windows

std::uint8_t windows[LAYER_COUNT][WINDOW_POSITIONS];

std::uint16_t segment_of(std::uintptr_t block) { return static_cast<std::uint16_t>(block); }

}  // namespace

bool take_read_buffers(ReadBuffers& buffers) {
    for (std::uintptr_t& block : buffers.block) {
        const dos::Answer got = dos::allocate(BLOCK_PARAGRAPHS);
        if (got.error != 0) {
            give_back_read_buffers(buffers);
            return false;
        }
        block = got.value;
        dos::fill_far(got.value, 0, 0, READ_BLOCK);
    }
    return true;
}

void give_back_read_buffers(ReadBuffers& buffers) {
    for (std::uintptr_t& block : buffers.block) {
        if (block != 0) dos::free_block(segment_of(block));
        block = 0;
    }
}

std::uint16_t fill_read_buffer(ReadBuffers& buffers, std::uint8_t layer, rt::File& input, rt::CallSite site) {
    const dos::Answer read = dos::read_far(input.handle, segment_of(buffers.block[layer]), 0, READ_BLOCK);
    if (read.error != 0) rt::run_time_error(read.error, site);
    return read.value;
}

std::uint16_t view_read_buffers(const ReadBuffers& buffers, std::uint16_t offset, std::uint16_t count,
                                LayerViews& views) {
    const std::uint16_t shown = std::min(count, WINDOW_POSITIONS);
    for (std::uint8_t layer = 0; layer < LAYER_COUNT; ++layer) {
        dos::copy_from_far(segment_of(buffers.block[layer]), offset, windows[layer], shown);
        views[layer] = windows[layer];
    }
    return shown;
}

}  // namespace laymerge
