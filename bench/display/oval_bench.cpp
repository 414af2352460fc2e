// Filled circles of radius 200 and 10,000 random small outline circles, all on the screen:
// pixels per second, and window positionings and XMS moves per shape.
#include <random>
#include <vector>

#include "bench/display/bench_session.h"
#include "display/vector/circle_walk.h"

namespace {

using namespace vesadisp;

// Centre and radius of one circle, drawn with `r` as both radii of draw_oval.
struct Circle {
    Word x, y, r;
};

// Every pixel is written once, so the pixels of a circle are those the walk hands out.
double pixels_of(const Circle& c, bool filled) {
    double pixels = 0;
    // The walk hands the callback a half-width `a` for each step. A filled circle counts the whole
    // span, 2a+1 pixels (a = 3 gives 7). An outline counts the two mirrored points, or one when a
    // is 0, where both points coincide.
    walk_circle(c.r, 1, filled, [&](std::int32_t a, std::int32_t) { pixels += filled ? 2 * a + 1 : (a == 0 ? 1 : 2); });
    return pixels;
}

// Rates are totals over all passes divided by wall time. Window positionings add the INT 10h and
// function-call counts together.
void report_per_shape(benchmark::State& state, const pc::Counters& before, const pc::Counters& after, double shapes,
                      double pixels) {
    const double windows = double(after.window_sets_int10 + after.window_sets_function - before.window_sets_int10 -
                                  before.window_sets_function);
    state.counters["pixels_per_second"] = benchmark::Counter(pixels, benchmark::Counter::kIsRate);
    state.counters["shapes_per_second"] = benchmark::Counter(shapes, benchmark::Counter::kIsRate);
    state.counters["window_sets_per_shape"] = windows / shapes;
    state.counters["xms_moves_per_shape"] = double(after.xms_moves - before.xms_moves) / shapes;
}

void draw_all(benchmark::State& state, const std::vector<Circle>& circles, Byte fill) {
    auto session = bench::open_display();
    session->table().set_mode_xor();
    session->table().set_colour(5);
    // Pixels per pass are counted once, before timing, so the circle walks done for counting stay
    // out of the measured loop.
    double pixels_per_pass = 0;
    for (const Circle& c : circles) pixels_per_pass += pixels_of(c, fill != 0);
    // Taken after open_display and the mode setup, so their machine costs are left out.
    const pc::Counters before = session->machine().counters();
    double passes = 0;
    for (auto _ : state) {
        for (const Circle& c : circles) session->table().draw_oval(c.x, c.y, c.r, c.r, fill);
        ++passes;
    }
    report_per_shape(state, before, session->machine().counters(), passes * double(circles.size()),
                     passes * pixels_per_pass);
}

void BM_FilledCirclesRadius200(benchmark::State& state) {
    const Word x = SCREEN_WIDTH / 2, y = SCREEN_HEIGHT / 2;
    draw_all(state, {{x, y, 200}}, 1);
}
BENCHMARK(BM_FilledCirclesRadius200)->Unit(benchmark::kMillisecond);

void BM_RandomSmallOutlineCircles(benchmark::State& state) {
    // A fixed seed draws the same circles on every run.
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> radius(1, 20);
    std::vector<Circle> circles(10000);
    for (Circle& c : circles) {
        c.r = Word(radius(random));
        // The radius is drawn first because it bounds the centre. With r = 20, x lies in [20,
        // SCREEN_WIDTH - 21], so every circle stays on the screen.
        c.x = Word(std::uniform_int_distribution<int>(c.r, SCREEN_WIDTH - 1 - c.r)(random));
        c.y = Word(std::uniform_int_distribution<int>(c.r, SCREEN_HEIGHT - 1 - c.r)(random));
    }
    draw_all(state, circles, 0);
}
BENCHMARK(BM_RandomSmallOutlineCircles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
