#include "host/vesahost/work_bound.h"

namespace host {
namespace {

constexpr std::uint64_t BLOCK_BYTES = 0x10000;

std::uint64_t blocks(std::uint64_t bytes) { return (bytes + BLOCK_BYTES - 1) / BLOCK_BYTES; }

}  // namespace

WorkBound work_bound(const DisplaySession& session) {
    const pc::ModeProfile* mode = session.machine().current_mode_profile();
    const std::uint64_t line = mode != nullptr ? mode->bytes_per_line : session.width();
    const std::uint64_t screen_blocks = blocks(line * session.height());
    const std::uint64_t pages = blocks(std::uint64_t{session.width()} * session.height());
    return {WORK_MULTIPLE * screen_blocks + WORK_SETUP, WORK_MULTIPLE * 2 * pages + WORK_SETUP};
}

std::string exceeded(const WorkBound& bound, const pc::Counters& before, const pc::Counters& after) {
    const std::uint64_t window_sets =
        after.window_sets_int10 + after.window_sets_function - before.window_sets_int10 - before.window_sets_function;
    const std::uint64_t xms_moves = after.xms_moves - before.xms_moves;
    std::string what;
    if (window_sets > bound.window_sets) {
        what = std::to_string(window_sets) + " window positionings (bound " + std::to_string(bound.window_sets) + ")";
    }
    if (xms_moves > bound.xms_moves) {
        if (!what.empty()) what += ", ";
        what += std::to_string(xms_moves) + " XMS moves (bound " + std::to_string(bound.xms_moves) + ")";
    }
    return what;
}

}  // namespace host
