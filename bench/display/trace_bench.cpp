// 10,000 random wide traces (widths 3 to 40, every end style, solid and dashed) drawn through the
// long-trace slot: traces per second, rows of filled bands per second, and window positionings and
// XMS moves per trace.
#include <array>
#include <random>
#include <vector>

#include "bench/display/bench_session.h"
#include "display/vector/long_trace.h"
#include "display/vector/trace.h"

namespace {

using namespace vesadisp;

struct Trace {
    Long x1, y1, x2, y2, width;
    Word style;
};

std::vector<Trace> random_traces() {
    std::mt19937 random(2026);
    std::uniform_int_distribution<Long> x(-40, SCREEN_WIDTH + 40), y(-40, SCREEN_HEIGHT + 40), width(3, 40);
    std::vector<Trace> traces(10000);
    for (std::size_t i = 0; i < traces.size(); ++i) {
        // i % 8 cycles the style word through eight values in turn.
        traces[i] = Trace{x(random), y(random), x(random), y(random), width(random), static_cast<Word>(i % 8)};
    }
    return traces;
}

// Rows a filled trace fills in the window: the band's height from its lowest to its highest corner.
double filled_rows(const Trace& t) {
    // Only the end-style bits decide the count. Any style other than the two filled ones fills no
    // rows.
    const UWord style = static_cast<UWord>(t.style) & TRACE_END_STYLE;
    if (style != TRACE_SQUARE_FILLED && style != TRACE_ROUND_FILLED) return 0;
    // The band width is forced odd: a width of 4 becomes 5, giving r = 2.
    const std::int32_t r = (t.width | 1) / 2;
    std::int32_t top, bottom;
    if (t.y1 == t.y2) {
        // A horizontal trace spans r rows either side of its y. For y = 100 and width 10, r = 5,
        // so rows 95 to 105 give 11 rows.
        top = t.y1 - r, bottom = t.y1 + r;
    } else if (t.x1 == t.x2) {
        // A vertical trace fills only the rows between its ends, with no r added.
        top = std::min(t.y1, t.y2), bottom = std::max(t.y1, t.y2);
    } else {
        const std::uint16_t band = static_cast<std::uint16_t>(t.width | 1);
        // The ends are ordered left to right, and each y stays with its own x, as
        // trace_along_vector takes them.
        const Word x1 = Word(std::min(t.x1, t.x2)), x2 = Word(std::max(t.x1, t.x2));
        const Word y1 = Word(t.x1 <= t.x2 ? t.y1 : t.y2), y2 = Word(t.x1 <= t.x2 ? t.y2 : t.y1);
        const TraceVector along = trace_along_vector(x1, y1, x2, y2, band);
        const TraceCorners c =
            trace_corners({x1, y1}, {x2, y2}, TraceVector{std::abs(along.y) / 2, std::abs(along.x) / 2});
        top = c.p4.y, bottom = c.p1.y;
    }
    // Clipped to the window rows, so a band wholly off the screen counts 0.
    top = std::max<std::int32_t>(top, 0), bottom = std::min<std::int32_t>(bottom, SCREEN_HEIGHT - 1);
    return bottom >= top ? bottom - top + 1 : 0;
}

void BM_RandomWideTraces(benchmark::State& state) {
    auto session = bench::open_display();
    session->table().set_long_window(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1, 1);
    session->table().set_mode_xor();
    session->table().set_colour(3);
    const std::vector<Trace> traces = random_traces();
    double rows_per_pass = 0;
    // Counted once, before timing, over the same traces the loop draws.
    for (const Trace& t : traces) rows_per_pass += filled_rows(t);

    const pc::Counters before = session->machine().counters();
    std::int64_t passes = 0;
    for (auto _ : state) {
        for (const Trace& t : traces) session->table().draw_long_trace(t.x1, t.y1, t.x2, t.y2, t.width, t.style);
        ++passes;
    }
    const pc::Counters& after = session->machine().counters();
    // Every trace is counted, including those clipped away entirely or drawn without a fill.
    const double drawn = double(passes) * double(traces.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(drawn));
    state.counters["traces_per_second"] = benchmark::Counter(drawn, benchmark::Counter::kIsRate);
    state.counters["rows_filled_per_second"] =
        benchmark::Counter(double(passes) * rows_per_pass, benchmark::Counter::kIsRate);
    state.counters["window_sets_per_trace"] = double(after.window_sets_function + after.window_sets_int10 -
                                                     before.window_sets_function - before.window_sets_int10) /
                                              drawn;
    // Both machine-cost counters are divided by all traces drawn, so the per-trace figures average
    // over dashed, unfilled and off-screen traces as well.
    state.counters["xms_moves_per_trace"] = double(after.xms_moves - before.xms_moves) / drawn;
}
BENCHMARK(BM_RandomWideTraces)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
