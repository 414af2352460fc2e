// A display opened in a virtual PC for benchmarks, with the build linked in.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "host/vesahost/display_session.h"
#include "host/vesahost/linked_module.h"

namespace bench {

inline std::unique_ptr<host::DisplaySession> open_display(const char* profile = "default") {
    auto s = std::make_unique<host::DisplaySession>(host::linked_display_module(), *pc::find_profile(profile), 0xA55A);
    s->open(1);
    s->table().set_window(0, 0, vesadisp::SCREEN_WIDTH - 1, vesadisp::SCREEN_HEIGHT - 1);
    s->table().set_screen_offset(0, 0);
    return s;
}

// Reports what the loop cost on a real PC: window positionings and XMS moves, per 1,000 pixels.
inline void report_machine_costs(benchmark::State& state, const pc::Counters& before, const pc::Counters& after,
                                 double pixels) {
    const double windows = double(after.window_sets_int10 + after.window_sets_function - before.window_sets_int10 -
                                  before.window_sets_function);
    const double moves = double(after.xms_moves - before.xms_moves);
    state.counters["window_sets_per_1000px"] = pixels > 0 ? windows * 1000.0 / pixels : 0;
    state.counters["xms_moves_per_1000px"] = pixels > 0 ? moves * 1000.0 / pixels : 0;
}

}  // namespace bench
