// What one call of the driver may cost on a real PC, as the virtual PC counts it: at most
// WORK_MULTIPLE times what drawing the whole screen costs (one window positioning per 64 KB block
// of video memory the screen covers; for the FrameBuffer copy, two XMS moves per chunk of the
// picture, one to fetch it and one to write it back, and the bytes of those moves), plus
// WORK_SETUP positionings, or moves of a chunk each, for the call's own set-up. Whatever its
// arguments, a call then keeps a DOS machine busy for about as long as a few screens take to draw.
//
// Why 8: every shape visits its rows in order, part by part, and the largest call is made of
// three parts that may each cover the screen: a wide trace or arc band (its fill sweeps the screen
// at most three times: the two end triangles and the middle) and two filled round ends (a filled
// circle's walk sweeps from its poles towards its middle and from its middle outwards: twice).
// A sweep in address order enters each chunk of the copy once: the TransferBuffer holds a chunk
// until a chunk 64 KB further on takes its slot.
#pragma once
#include <cstdint>
#include <string>

#include "host/vesahost/display_session.h"
#include "pc/machine.h"

namespace host {

inline constexpr std::uint64_t WORK_MULTIPLE = 8;
inline constexpr std::uint64_t WORK_SETUP = 8;

struct WorkBound {
    std::uint64_t window_sets;
    std::uint64_t xms_moves;
    std::uint64_t xms_bytes;
};

// The bound in the display's current mode (the whole screen of the session's build, the chunk
// size of its module).
WorkBound work_bound(const DisplaySession& session);

// Empty when the counters moved from `before` to `after` within the bound; else what was exceeded.
std::string exceeded(const WorkBound& bound, const pc::Counters& before, const pc::Counters& after);

}  // namespace host
