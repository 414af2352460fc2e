#include "tools/pcl_patcher/input_reader.h"

#include "tools/runtime/dos_error.h"
#include "tools/runtime/run_time_error.h"

namespace rastun {

void restart_input(PatcherState& state, uint32_t position, rt::CallSite site) {
    rt::seek_to(state.input, position, site);
    state.block.start = position;
    state.block.filled = 0;
    state.block.next = 0;
}

void need_input(PatcherState& state, rt::CallSite site) {
    InputBlock& block = state.block;
    if (block.next < block.filled) return;
    block.start += block.filled;
    block.next = 0;
    block.filled = rt::read_some(state.input, block.bytes, BLOCK_SIZE, site);
    if (block.filled == 0) rt::run_time_error(rt::RT_DISK_READ_ERROR, site);
}

namespace {

// Bitwise OR of the bytes, stopping early once it is known not to be zero. Whole chunks of a
// fixed size first, which the compiler turns into wide operations.
uint8_t or_of_span(const uint8_t* bytes, uint16_t count) {
    constexpr uint16_t CHUNK = 32;
    uint8_t ink = 0;
    uint16_t at = 0;
    for (; ink == 0 && count - at >= CHUNK; at = static_cast<uint16_t>(at + CHUNK)) {
        for (uint16_t i = 0; i < CHUNK; ++i) ink = static_cast<uint8_t>(ink | bytes[at + i]);
    }
    for (; ink == 0 && at < count; ++at) ink = bytes[at];
    return ink;
}

}  // namespace

uint8_t or_of_bytes(PatcherState& state, uint16_t count, rt::CallSite site) {
    uint8_t ink = 0;
    while (count > 0) {
        need_input(state, site);
        InputBlock& block = state.block;
        const uint16_t available = static_cast<uint16_t>(block.filled - block.next);
        const uint16_t take = count < available ? count : available;
        // Once a byte has ink the rest only needs to be there, not looked at.
        if (ink == 0) ink = or_of_span(block.bytes + block.next, take);
        block.next = static_cast<uint16_t>(block.next + take);
        count = static_cast<uint16_t>(count - take);
    }
    return ink;
}

}  // namespace rastun
