// A full-window dot grid at a spacing of 2: dots per second, and per grid the window positionings
// and XMS moves next to the least the walk can cost (one positioning per bank the dotted rows touch,
// one fetch and one write-back per chunk of the copy).
#include <cmath>

#include "bench/display/bench_session.h"
#include "display/core/driver_state.h"

namespace {

using namespace vesadisp;

void BM_DotGridFullWindowSpacing2(benchmark::State& state) {
    auto session = bench::open_display();
    session->table().set_colour(5);
    session->table().set_mode_xor();
    session->table().draw_dot_grid(2);  // warm: chunks are resident
    const pc::Counters before = session->machine().counters();
    std::int64_t grids = 0;
    for (auto _ : state) {
        session->table().draw_dot_grid(2);
        ++grids;
    }
    const pc::Counters& after = session->machine().counters();
    const double dots = std::ceil(SCREEN_WIDTH / 2.0) * std::ceil(SCREEN_HEIGHT / 2.0);
    const double screen_bytes = double(SCREEN_WIDTH) * SCREEN_HEIGHT;
    state.SetItemsProcessed(static_cast<std::int64_t>(grids * dots));
    state.counters["dots_per_grid"] = dots;
    state.counters["window_sets_per_grid"] = double(after.window_sets_function + after.window_sets_int10 -
                                                    before.window_sets_function - before.window_sets_int10) /
                                             double(grids);
    state.counters["xms_moves_per_grid"] = double(after.xms_moves - before.xms_moves) / double(grids);
    state.counters["expected_window_sets"] = std::ceil(screen_bytes / 65536.0);  // bytes_per_line = width here
    state.counters["expected_xms_moves"] = 2 * std::ceil(screen_bytes / CHUNK_BYTES);
}
BENCHMARK(BM_DotGridFullWindowSpacing2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
