#pragma once
// The four read buffers of a conversion, one per layer and READ_BLOCK bytes each, taken when the
// conversion starts and given back at its end. On DOS each is a memory block of its own from the
// DOS allocator, reached through its segment; the hosted build takes them from the C heap. The
// combining step reads them through near views of a run of byte positions.

#include <array>
#include <cstdint>

#include "tools/layer_combiner/read_cycle.h"
#include "tools/runtime/file.h"

namespace laymerge {

struct ReadBuffers {
    // Where each buffer is: its address on the hosted build, its segment on DOS; 0 when not taken.
    std::array<std::uintptr_t, LAYER_COUNT> block{};
};

using LayerViews = std::array<const std::uint8_t*, LAYER_COUNT>;

// Takes all four buffers, zero-filled, or none; false when the memory cannot supply them.
bool take_read_buffers(ReadBuffers& buffers);

// Gives back whatever take_read_buffers handed out; safe to call on buffers never taken.
void give_back_read_buffers(ReadBuffers& buffers);

// Reads up to READ_BLOCK bytes of the input into the layer's buffer; returns how many came. A
// DOS error is a run-time error at the caller's site, on both builds alike.
std::uint16_t fill_read_buffer(ReadBuffers& buffers, std::uint8_t layer, rt::File& input,
                               rt::CallSite site = rt::CallSite::here());

// Points `views` at the byte positions from `offset` of the four buffers and returns how many of
// the `count` asked for they show (at least one when count is not zero). The views hold until the
// next call.
std::uint16_t view_read_buffers(const ReadBuffers& buffers, std::uint16_t offset, std::uint16_t count,
                                LayerViews& views);

}  // namespace laymerge
