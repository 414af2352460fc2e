#pragma once
// Reading the input through the block of PatcherState.

#include "tools/pcl_patcher/patcher_state.h"
#include "tools/runtime/call_site.h"

#include <cstdint>

namespace rastun {

// Forgets the block and moves the input to `position`.
void restart_input(PatcherState& state, uint32_t position, rt::CallSite site = rt::CallSite::here());

// Makes sure the block holds at least one unread byte. An input that has ended is run-time
// error 100 at `site`.
void need_input(PatcherState& state, rt::CallSite site);

// The next input byte; an input that has ended is run-time error 100 at `site`.
inline uint8_t next_byte(PatcherState& state, rt::CallSite site = rt::CallSite::here()) {
    InputBlock& block = state.block;
    if (block.next == block.filled) need_input(state, site);
    return block.bytes[block.next++];
}

// Consumes `count` bytes and returns their bitwise OR; an input that ends first is run-time
// error 100 at `site`.
uint8_t or_of_bytes(PatcherState& state, uint16_t count, rt::CallSite site = rt::CallSite::here());

}  // namespace rastun
