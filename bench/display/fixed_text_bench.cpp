// A full screen of fixed-font text: every cell of the screen, one counted string per band of 10
// rows. Characters per second, and per band the window positionings and XMS moves next to the
// least the row walk can get away with: walking the screen in address order, each 64 KB bank of
// the screen is positioned once and each chunk of the picture that glyph rows touch fetched and
// written back once per screen (the pass wraps from the last bank and chunk to the first).
#include <set>
#include <string>

#include "bench/display/bench_session.h"
#include "display/core/driver_state.h"

namespace {

using namespace vesadisp;

constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 10;
constexpr int FIRST_GLYPH_ROW = 2;  // rows 0 and 1 of a cell are never walked by plain text

// Distinct blocks of `block` bytes touched by the glyph rows of every band, at `stride` bytes per
// row.
double blocks_touched(std::uint32_t stride, std::uint32_t block) {
    std::set<std::uint32_t> blocks;
    for (std::uint32_t y = 0; y < SCREEN_HEIGHT; ++y) {
        if (y % CELL_HEIGHT < FIRST_GLYPH_ROW) continue;
        for (std::uint32_t b = y * stride / block; b <= (y * stride + SCREEN_WIDTH - 1) / block; ++b) {
            blocks.insert(b);
        }
    }
    return double(blocks.size());
}

void BM_FullScreenOfText(benchmark::State& state) {
    auto session = bench::open_display();
    session->table().set_colour(7);
    const int columns = SCREEN_WIDTH / CELL_WIDTH;
    const int bands = (SCREEN_HEIGHT + CELL_HEIGHT - 1) / CELL_HEIGHT;
    std::string line(1, static_cast<char>(columns));
    for (int i = 0; i < columns; ++i) line += static_cast<char>(0x21 + i % 94);  // printable ASCII
    const FarCountedString text{session->host_bytes(line)};

    const auto draw_screen = [&] {
        for (int band = 0; band < bands; ++band) {
            session->table().draw_fixed_string_at(text, 0, static_cast<Word>(band * CELL_HEIGHT + CELL_HEIGHT - 1));
        }
    };
    draw_screen();  // warm: a bank and chunks are in place
    const pc::Counters before = session->machine().counters();
    std::int64_t screens = 0;
    for (auto _ : state) {
        draw_screen();
        ++screens;
    }
    const pc::Counters& after = session->machine().counters();
    const double passes_bands = double(screens) * bands;
    state.counters["chars_per_second"] =
        benchmark::Counter(double(screens) * bands * columns, benchmark::Counter::kIsRate);
    state.SetItemsProcessed(screens * bands * columns);
    state.counters["window_sets_per_band"] = double(after.window_sets_function + after.window_sets_int10 -
                                                    before.window_sets_function - before.window_sets_int10) /
                                             passes_bands;
    state.counters["xms_moves_per_band"] = double(after.xms_moves - before.xms_moves) / passes_bands;
    const std::uint16_t bytes_per_line = driver.video.bytes_per_line;
    state.counters["least_window_sets_per_band"] = blocks_touched(bytes_per_line, 65536) / bands;
    state.counters["least_xms_moves_per_band"] = 2 * blocks_touched(SCREEN_WIDTH, CHUNK_BYTES) / bands;
}
BENCHMARK(BM_FullScreenOfText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
