// 10,000 random lines with ends up to a quarter screen outside the window, clipped and drawn:
// pixels per second, and window positionings and XMS moves per 1,000 pixels.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "bench/display/bench_session.h"
#include "display/vector/line.h"

namespace {

using namespace vesadisp;

void BM_RandomClippedLines(benchmark::State& state) {
    auto session = bench::open_display();
    session->table().set_mode_xor();
    session->table().set_colour(3);
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> x(-SCREEN_WIDTH / 4, SCREEN_WIDTH + SCREEN_WIDTH / 4);
    std::uniform_int_distribution<int> y(-SCREEN_HEIGHT / 4, SCREEN_HEIGHT + SCREEN_HEIGHT / 4);
    std::vector<std::array<Word, 4>> lines(10000);
    for (auto& l : lines) l = {Word(x(random)), Word(y(random)), Word(x(random)), Word(y(random))};

    // Pixels per pass: a visible line draws its longer clipped extent plus one.
    double pixels_per_pass = 0;
    for (auto l : lines) {
        if (clip_line(l[0], l[1], l[2], l[3])) {
            pixels_per_pass += 1 + std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1]));
        }
    }
    const pc::Counters before = session->machine().counters();
    std::int64_t passes = 0;
    for (auto _ : state) {
        for (const auto& l : lines) session->table().draw_line(l[0], l[1], l[2], l[3]);
        ++passes;
    }
    state.counters["lines_per_second"] = benchmark::Counter(double(passes) * lines.size(), benchmark::Counter::kIsRate);
    const double pixels = double(passes) * pixels_per_pass;
    state.SetItemsProcessed(static_cast<std::int64_t>(pixels));
    bench::report_machine_costs(state, before, session->machine().counters(), pixels);
}
BENCHMARK(BM_RandomClippedLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
