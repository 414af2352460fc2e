// plot_pixel in the virtual PC: pixels per second, and what a real PC would have spent on window
// positionings and XMS moves, for a walk in address order and for random pixels.
#include <random>
#include <vector>

#include "bench/display/bench_session.h"
#include "display/core/pixel.h"

namespace {

using namespace vesadisp;

void plot_walk(benchmark::State& state, const std::vector<std::pair<std::uint16_t, std::uint16_t>>& points) {
    auto session = bench::open_display();
    const pc::Counters before = session->machine().counters();
    std::int64_t pixels = 0;
    for (auto _ : state) {
        for (const auto& [x, y] : points) plot_pixel(x, y);
        pixels += static_cast<std::int64_t>(points.size());
    }
    state.SetItemsProcessed(pixels);
    bench::report_machine_costs(state, before, session->machine().counters(), double(pixels));
}

void BM_PlotPixelRowOrder(benchmark::State& state) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> points;
    for (std::uint16_t y = 0; y < SCREEN_HEIGHT; ++y) {
        for (std::uint16_t x = 0; x < SCREEN_WIDTH; ++x) points.emplace_back(x, y);
    }
    plot_walk(state, points);
}
BENCHMARK(BM_PlotPixelRowOrder)->Unit(benchmark::kMillisecond);

void BM_PlotPixelRandom(benchmark::State& state) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> x(0, SCREEN_WIDTH - 1), y(0, SCREEN_HEIGHT - 1);
    std::vector<std::pair<std::uint16_t, std::uint16_t>> points(100000);
    for (auto& p : points) p = {static_cast<std::uint16_t>(x(random)), static_cast<std::uint16_t>(y(random))};
    plot_walk(state, points);
}
BENCHMARK(BM_PlotPixelRandom)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
