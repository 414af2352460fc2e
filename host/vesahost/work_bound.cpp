/*
 * Bounds the driver work one call may take at the current mode and reports what went over.
 * work_bound derives limits on window positionings, XMS moves and XMS bytes from the screen size
 * and the module's chunk size. exceeded compares those limits with the difference between two
 * counter snapshots taken around the call.
 */
#include "host/vesahost/work_bound.h"

namespace host {
namespace {

constexpr std::uint64_t BANK_BYTES = 0x10000;

// Rounds up: 307200 bytes in 0x10000-byte banks are 5 blocks.
std::uint64_t blocks(std::uint64_t bytes, std::uint64_t block) { return (bytes + block - 1) / block; }

void add_excess(std::string& what, const char* name, std::uint64_t used, std::uint64_t bound) {
    if (used <= bound) return;
    if (!what.empty()) what += ", ";
    what += std::to_string(used) + " " + name + " (bound " + std::to_string(bound) + ")";
}

}  // namespace

WorkBound work_bound(const DisplaySession& session) {
    const pc::ModeProfile* mode = session.machine().current_mode_profile();
    // Without a mode profile each pixel counts as one byte of the line.
    const std::uint64_t line = mode != nullptr ? mode->bytes_per_line : session.width();
    const std::uint64_t screen_blocks = blocks(line * session.height(), BANK_BYTES);
    VesadispFrameView view{};
    session.module().frame_view(&view);
    const std::uint64_t chunk_bytes = view.chunk_bytes;
    const std::uint64_t chunks = blocks(std::uint64_t{session.width()} * session.height(), chunk_bytes);
    // Two moves per chunk of pixels, scaled and padded; the byte bound assumes every move is a
    // full chunk.
    const std::uint64_t moves = WORK_MULTIPLE * 2 * chunks + WORK_SETUP;
    return {WORK_MULTIPLE * screen_blocks + WORK_SETUP, moves, moves * chunk_bytes};
}

std::string exceeded(const WorkBound& bound, const pc::Counters& before, const pc::Counters& after) {
    // Both ways of positioning the window count together.
    const std::uint64_t window_sets =
        after.window_sets_int10 + after.window_sets_function - before.window_sets_int10 - before.window_sets_function;
    // Empty when every count is within its bound; otherwise a comma-separated list of the
    // excesses.
    std::string what;
    add_excess(what, "window positionings", window_sets, bound.window_sets);
    add_excess(what, "XMS moves", after.xms_moves - before.xms_moves, bound.xms_moves);
    add_excess(what, "bytes moved by XMS", after.xms_bytes_moved - before.xms_bytes_moved, bound.xms_bytes);
    return what;
}

}  // namespace host
