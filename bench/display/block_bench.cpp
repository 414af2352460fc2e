// Full-screen clear_block and fill_block: pixels per second, and per block the window
// positionings and XMS moves next to what the walk must cost: one positioning per 64 KB bank of
// the screen and, per chunk of the picture, one write-back and (unless the block stores the chunk
// whole, as a clear does) one fetch.
#include <cmath>

#include "bench/display/bench_session.h"
#include "display/core/driver_state.h"

namespace {

using namespace vesadisp;

using BlockCall = void (*const vesadisp::EntryTable::*)(Word, Word, Word, Word);

void full_screen_block(benchmark::State& state, BlockCall block, bool stores_whole) {
    auto session = bench::open_display();
    session->table().set_colour(5);
    (session->table().*block)(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);  // warm: chunks are resident
    const pc::Counters before = session->machine().counters();
    std::int64_t blocks = 0;
    for (auto _ : state) {
        (session->table().*block)(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
        ++blocks;
    }
    const pc::Counters& after = session->machine().counters();
    const double pixels = double(SCREEN_WIDTH) * SCREEN_HEIGHT;
    state.SetItemsProcessed(static_cast<std::int64_t>(blocks * pixels));
    state.counters["window_sets_per_block"] = double(after.window_sets_function + after.window_sets_int10 -
                                                     before.window_sets_function - before.window_sets_int10) /
                                              double(blocks);
    state.counters["xms_moves_per_block"] = double(after.xms_moves - before.xms_moves) / double(blocks);
    state.counters["expected_window_sets"] = std::ceil(pixels / 65536.0);  // bytes_per_line = width here
    const double chunks = std::ceil(pixels / CHUNK_BYTES), partial = std::fmod(pixels, CHUNK_BYTES) != 0 ? 1 : 0;
    state.counters["expected_xms_moves"] = stores_whole ? chunks + partial : 2 * chunks;
}

void BM_ClearBlockFullScreen(benchmark::State& state) { full_screen_block(state, &EntryTable::clear_block, true); }
void BM_FillBlockFullScreen(benchmark::State& state) { full_screen_block(state, &EntryTable::fill_block, false); }
BENCHMARK(BM_ClearBlockFullScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillBlockFullScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
