// The demo CAD screen redrawn at every resolution, each build loaded as the host loads it: wall
// time per redraw on the virtual PC, and what a real PC would pay for it, next to the floor.
//
// The floor of one redraw is every 64 KB bank of the screen positioned once and every 64 KB page of
// the FrameBuffer fetched and written back once. A scene costs more because its shapes are drawn
// one after another in host order: each shape walks the screen from its own top row, so bank and
// page change again whenever the next shape lies in another band of the screen, and a page that
// leaves the TransferBuffer is written back even when only a few pixels changed.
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
    const pc::Counters before = session.machine().counters();
    std::int64_t redraws = 0;
    for (auto _ : state) {
        std::istringstream redraw(scene.redraw);
        if (!runner.run(redraw)) {
            state.SkipWithError(runner.error().c_str());
            return;
        }
        ++redraws;
    }
    const pc::Counters& after = session.machine().counters();
    const double n = double(redraws);
    const double pixels = double(module->width) * module->height;
    const double pages = std::ceil(pixels / 65536.0);
    state.counters["window_sets"] = (window_sets(after) - window_sets(before)) / n;
    state.counters["xms_moves"] = double(after.xms_moves - before.xms_moves) / n;
    state.counters["xms_kb_moved"] = double(after.xms_bytes_moved - before.xms_bytes_moved) / n / 1024.0;
    state.counters["floor_window_sets"] = pages;  // bytes per line equal the width on the default card
    state.counters["floor_xms_moves"] = 2 * pages;
    state.counters["floor_xms_kb_moved"] = 2 * pixels / 1024.0;
}
BENCHMARK(BM_SceneRedraw)->Arg(640)->Arg(800)->Arg(1024)->Arg(1280)->Arg(1600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
