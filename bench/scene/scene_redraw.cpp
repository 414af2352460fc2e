// The demo CAD screen redrawn at every resolution, each build loaded as the host loads it: wall
// time per redraw on the virtual PC, and what a real PC would pay for it, next to the floor.
//
// The XMS moves of one redraw (the first after open_display, as the DOS benchmark times it) are
// costed by the model of a real PC: each call switches into protected mode and back inside the
// XMS driver, 50 us, and the copy runs at 10 MB/s on a 386, 30 MB/s on a 486. The floor of one
// redraw is every 64 KB bank of the screen positioned once and every 64 KB page of the picture
// fetched and written back once. A scene costs more because its shapes are drawn one after
// another in host order: each shape walks the screen from its own top row, so banks and chunks of
// the copy are entered again whenever the next shape lies elsewhere on the screen.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "host/vesahost/display_session.h"
#include "host/vesahost/script_runner.h"

namespace {

// The scene: its lines up to open_display set the display up, the rest is one redraw.
struct Scene {
    std::string setup;
    std::string redraw;
};

Scene load_scene() {
    std::ifstream file(SCENE_SCRIPT);
    std::stringstream text;
    text << file.rdbuf();
    Scene scene;
    std::string line;
    bool drawing = false;
    while (std::getline(text, line)) {
        (drawing ? scene.redraw : scene.setup) += line + "\n";
        if (line.rfind("open_display", 0) == 0) drawing = true;
    }
    return scene;
}

double window_sets(const pc::Counters& c) { return double(c.window_sets_int10 + c.window_sets_function); }

// The cost model of an XMS move on a real PC.
constexpr double XMS_CALL_MS = 0.05;
constexpr double BYTES_PER_MS_386 = 10'000'000 / 1000.0;
constexpr double BYTES_PER_MS_486 = 30'000'000 / 1000.0;

// Calls, megabytes and modelled milliseconds on a 386 and a 486, under `prefix` (floor_ or none).
void report_xms(benchmark::State& state, const std::string& prefix, double calls, double bytes) {
    state.counters[prefix + "xms_calls"] = calls;
    state.counters[prefix + "xms_MB"] = bytes / 1e6;
    state.counters[prefix + "xms_386_ms"] = calls * XMS_CALL_MS + bytes / BYTES_PER_MS_386;
    state.counters[prefix + "xms_486_ms"] = calls * XMS_CALL_MS + bytes / BYTES_PER_MS_486;
}

void BM_SceneRedraw(benchmark::State& state) {
    const auto width = static_cast<std::uint16_t>(state.range(0));
    std::string error;
    const auto module = host::load_display_module(width, error);
    if (!module) {
        state.SkipWithError(error.c_str());
        return;
    }
    const Scene scene = load_scene();
    host::DisplaySession session(*module, *pc::find_profile("default"), 0xA55A);
    std::ostringstream discard;
    host::ScriptRunner runner(session, discard, "default");
    runner.set_checking(false);
    std::istringstream setup(scene.setup);
    if (!runner.run(setup)) {
        state.SkipWithError(runner.error().c_str());
        return;
    }
    // One redraw counted, from the state open_display leaves; then the timed ones.
    const pc::Counters before = session.machine().counters();
    std::istringstream first(scene.redraw);
    if (!runner.run(first)) {
        state.SkipWithError(runner.error().c_str());
        return;
    }
    const pc::Counters after = session.machine().counters();
    for (auto _ : state) {
        std::istringstream redraw(scene.redraw);
        if (!runner.run(redraw)) {
            state.SkipWithError(runner.error().c_str());
            return;
        }
    }
    const double pixels = double(module->width) * module->height;
    const double pages = std::ceil(pixels / 65536.0);
    state.counters["window_sets"] = window_sets(after) - window_sets(before);
    state.counters["floor_window_sets"] = pages;  // bytes per line equal the width on the default card
    report_xms(state, "", double(after.xms_moves - before.xms_moves),
               double(after.xms_bytes_moved - before.xms_bytes_moved));
    report_xms(state, "floor_", 2 * pages, 2 * pixels);
}
BENCHMARK(BM_SceneRedraw)->Arg(640)->Arg(800)->Arg(1024)->Arg(1280)->Arg(1600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
