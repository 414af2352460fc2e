#pragma once
// The four read buffers of a conversion, one per layer, taken from the heap when the conversion
// starts and given back at its end. On DOS they are memory blocks of the DOS allocator; the hosted
// build takes them from the C heap.

#include <array>
#include <cstdint>

#include "tools/layer_combiner/read_cycle.h"

namespace laymerge {

struct ReadBuffers {
    std::array<std::uint8_t*, LAYER_COUNT> layer{};  // READ_BLOCK bytes each, zero-filled
};

// Takes all four buffers or none; false when the heap cannot supply them.
bool take_read_buffers(ReadBuffers& buffers);

// Gives back whatever take_read_buffers handed out; safe to call on buffers never taken.
void give_back_read_buffers(ReadBuffers& buffers);

}  // namespace laymerge
