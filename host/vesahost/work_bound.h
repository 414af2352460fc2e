// What one call of the driver may cost on a real PC, as the virtual PC counts it: at most
// WORK_MULTIPLE times what drawing the whole screen costs (one window positioning per 64 KB block
// of video memory the screen covers, two XMS moves per FrameBuffer page: one to write a page back,
// one to fetch the next), plus WORK_SETUP of either for the call's own set-up. Whatever its
// arguments, a call then keeps a DOS machine busy for about as long as a few screens take to draw.
//
// Why 8: every shape visits its rows in order, part by part, and the largest call is made of
// three parts that may each cover the screen: a wide trace or arc band (its fill sweeps the screen
// at most three times: the two end triangles and the middle) and two filled round ends (a filled
// circle's walk sweeps from its poles towards its middle and from its middle outwards: twice).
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
};

// The bound in the display's current mode (the whole screen of the session's build).
WorkBound work_bound(const DisplaySession& session);

// Empty when the counters moved from `before` to `after` within the bound; else what was exceeded.
std::string exceeded(const WorkBound& bound, const pc::Counters& before, const pc::Counters& after);

}  // namespace host
