// A screen full of stroke text: rows of printable ASCII at sizes 2 and 4 (one counted string per
// line of text, lines 10 x size apart), and the same as columns. Characters per second, and per
// character the window positionings and XMS moves: every stroke is a line of its own, so a line
// of text that straddles a 64 KB bank or a chunk boundary of the copy switches back and forth
// glyph by glyph.
#include <string>

#include "bench/display/bench_session.h"

namespace {

using namespace vesadisp;

constexpr int ADVANCE = 8;  // font units from one character to the next
constexpr int PITCH = 10;   // font units from one line to the next

void BM_ScreenOfStrokeText(benchmark::State& state) {
    const Word size = static_cast<Word>(state.range(0));
    const bool column = size < 0;
    const int s = column ? -size : size;
    auto session = bench::open_display();
    session->table().set_colour(7);
    const int along = (column ? SCREEN_HEIGHT / (PITCH * s) : SCREEN_WIDTH / (ADVANCE * s));
    const int lines = (column ? SCREEN_WIDTH / (ADVANCE * s) : SCREEN_HEIGHT / (PITCH * s));
    const int per_string = along < 255 ? along : 255;
    std::string text(1, static_cast<char>(per_string));
    for (int i = 0; i < per_string; ++i) text += static_cast<char>(0x21 + i % 94);
    const FarCountedString string{session->host_bytes(text)};

    const auto draw_screen = [&] {
        for (int line = 0; line < lines; ++line) {
            const Word x = static_cast<Word>(column ? line * ADVANCE * s : 0);
            const Word y = static_cast<Word>(column ? 7 * s : (line + 1) * PITCH * s - 3 * s);
            session->table().draw_string_at(string, x, y, size);
        }
    };
    draw_screen();
    const pc::Counters before = session->machine().counters();
    std::int64_t screens = 0;
    for (auto _ : state) {
        draw_screen();
        ++screens;
    }
    const pc::Counters& after = session->machine().counters();
    const double chars = double(screens) * lines * per_string;
    state.SetItemsProcessed(static_cast<std::int64_t>(chars));
    state.counters["chars_per_second"] = benchmark::Counter(chars, benchmark::Counter::kIsRate);
    state.counters["window_sets_per_char"] = double(after.window_sets_function + after.window_sets_int10 -
                                                    before.window_sets_function - before.window_sets_int10) /
                                             chars;
    state.counters["xms_moves_per_char"] = double(after.xms_moves - before.xms_moves) / chars;
}
BENCHMARK(BM_ScreenOfStrokeText)->Arg(2)->Arg(4)->Arg(-2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
