// A 64 x 64 image stamped 10,000 times at positions spread over the screen, plain and turned a
// quarter (whose footprint rows are image columns): pixels per second, and the window positionings
// and XMS moves per stamp and per 1,000 pixels. A stamp at a random place usually lands on chunks
// of the copy other than the last one's: a fetch and a write-back for each.
#include <random>
#include <string>

#include "bench/display/bench_session.h"

namespace {

using namespace vesadisp;

constexpr int STAMPS = 10000;
constexpr Word SIDE = 64;

void stamp_bitmaps(benchmark::State& state, Byte orientation) {
    auto session = bench::open_display();
    std::string bytes;
    std::mt19937 random(7);
    for (int i = 0; i < SIDE * SIDE / 8; ++i) bytes += static_cast<char>(random() & 0xFF);
    const FarBits bits{session->host_bytes(bytes)};
    std::vector<std::pair<Word, Word>> corners;
    std::uniform_int_distribution<int> xs(0, SCREEN_WIDTH - SIDE), ys(0, SCREEN_HEIGHT - SIDE);
    for (int i = 0; i < STAMPS; ++i) corners.emplace_back(static_cast<Word>(xs(random)), static_cast<Word>(ys(random)));

    const EntryTable& t = session->table();
    t.set_colour(9);
    t.set_mode_xor();
    const pc::Counters before = session->machine().counters();
    std::int64_t stamps = 0;
    for (auto _ : state) {
        for (const auto& [x, y] : corners) {
            t.move_to(x, y);
            t.draw_bitmap(bits, SIDE, SIDE / 8, 0, 0, SIDE - 1, SIDE - 1, orientation);
        }
        stamps += STAMPS;
    }
    const double pixels = double(stamps) * SIDE * SIDE;
    state.SetItemsProcessed(static_cast<std::int64_t>(pixels));
    state.counters["stamps_per_second"] = benchmark::Counter(double(stamps), benchmark::Counter::kIsRate);
    const pc::Counters& after = session->machine().counters();
    bench::report_machine_costs(state, before, after, pixels);
    state.counters["window_sets_per_stamp"] = double(after.window_sets_function + after.window_sets_int10 -
                                                     before.window_sets_function - before.window_sets_int10) /
                                              double(stamps);
    state.counters["xms_moves_per_stamp"] = double(after.xms_moves - before.xms_moves) / double(stamps);
}

void BM_Bitmap64x64Plain(benchmark::State& state) { stamp_bitmaps(state, 0); }
void BM_Bitmap64x64QuarterTurn(benchmark::State& state) { stamp_bitmaps(state, 1); }
BENCHMARK(BM_Bitmap64x64Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bitmap64x64QuarterTurn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
