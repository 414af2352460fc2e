#include "tools/layer_combiner/laymerge.h"

#include <algorithm>

#include "tools/layer_combiner/bmp_header.h"
#include "tools/layer_combiner/layer_maps.h"
#include "tools/layer_combiner/layer_palette.h"
#include "tools/layer_combiner/laymerge_texts.h"
#include "tools/layer_combiner/read_buffers.h"
#include "tools/runtime/runtime.h"

namespace laymerge {

namespace {

// Output is written in blocks of this many bytes: whole byte positions of the inputs, 8 output
// bytes each. The bytes on disk, and what stays of them on a full disk, are those of writing one
// byte at a time.
constexpr std::uint16_t OUTPUT_BLOCK = 32768;
constexpr std::uint16_t POSITIONS_PER_BLOCK = OUTPUT_BLOCK / PIXELS_PER_BYTE;
static_assert(OUTPUT_BLOCK % PIXELS_PER_BYTE == 0);

// Everything one run of the program works with.
struct Run {
    Arguments arguments;
    BmpHeader header;
    std::uint32_t data_offset;
    std::uint32_t first_size;  // bytes in the first input
    std::array<rt::File, LAYER_COUNT> inputs;
    rt::File output;
    ReadBuffers buffers;
    std::array<std::uint8_t, OUTPUT_BLOCK> output_block;
};

Run the_run;

void write_title_and_credits() {
    rt::write_line(TITLE_TEXT);
    rt::write_text(PRODUCED_BY_TEXT);
    rt::set_foreground(rt::Colour::YELLOW);
    rt::set_background(rt::Colour::RED);
    rt::write_text(MAKER_TEXT);
    rt::normal_colours();
    rt::write_line(DATE_PLACE_TEXT);
    rt::write_text(HOMEPAGE_TEXT);
    rt::set_foreground(rt::Colour::LIGHT_GREEN);
    rt::write_line(ADDRESSES_TEXT);
    rt::normal_colours();
}

[[noreturn]] void show_usage() {
    rt::new_line();
    for (const char* line : USAGE_LINES) rt::write_line(line);
    rt::wait_key();
    rt::end_program(EXIT_DONE);
}

// Reads the first 54 bytes of the first input; a shorter file is a run-time error (100).
void read_first_header(Run& run) {
    rt::File first;
    rt::open_file(first, run.arguments.layer_files[SOL], rt::OpenMode::READ_WRITE);
    rt::read_exact(first, reinterpret_cast<std::uint8_t*>(&run.header), BMP_HEADER_BYTES);
    run.first_size = rt::file_size(first);
    rt::close_file(first);
}

// "BM" and pixel data that starts inside the file. Data said to start past the end would give a
// picture of nothing under a header whose size has wrapped round.
bool is_usable_bmp(const Run& run) { return is_bmp(run.header) && data_offset_of(run.header) <= run.first_size; }

[[noreturn]] void refuse_not_bmp() {
    rt::set_foreground(rt::Colour::WHITE);
    rt::write_line(NOT_BMP_TEXT);
    rt::normal_colours();
    rt::wait_key();
    rt::end_program(EXIT_INPUT_REFUSED);
}

void open_inputs(Run& run) {
    for (std::uint8_t layer = 0; layer < LAYER_COUNT; ++layer)
        rt::open_file(run.inputs[layer], run.arguments.layer_files[layer], rt::OpenMode::READ_WRITE);
}

void close_inputs(Run& run) {
    for (rt::File& input : run.inputs) rt::close_file(input);
}

// Compares CMP with SOL, then DRI with SIL, then SIL with SOL.
bool input_sizes_match(Run& run) {
    std::array<std::uint32_t, LAYER_COUNT> sizes{};
    for (std::uint8_t layer = 0; layer < LAYER_COUNT; ++layer) sizes[layer] = rt::file_size(run.inputs[layer]);
    return sizes[CMP] == sizes[SOL] && sizes[DRI] == sizes[SIL] && sizes[SIL] == sizes[SOL];
}

// Red line, "Press any key." in normal colours, inputs closed, a key, the end.
[[noreturn]] void refuse_inputs(Run& run, const char* reason) {
    rt::set_foreground(rt::Colour::LIGHT_RED);
    rt::write_line(reason);
    rt::normal_colours();
    rt::write_line(SIZE_ERROR_KEY_TEXT);
    close_inputs(run);
    rt::wait_key();
    rt::end_program(EXIT_INPUT_REFUSED);
}

// Creating the output truncates it, so an input that is the output file would be lost.
bool output_is_an_input(const Run& run, const char* output) {
    return std::any_of(run.arguments.layer_files.begin(), run.arguments.layer_files.end(),
                       [output](const char* input) { return rt::same_file(input, output); });
}

void create_output(Run& run, const char* name) {
    rt::create_file(run.output, name);
    rt::write_all(run.output, reinterpret_cast<const std::uint8_t*>(&run.header), BMP_HEADER_BYTES);
    rt::write_all(run.output, LAYER_PALETTE.data(), OUTPUT_PALETTE_BYTES);
}

void prepare_reading(Run& run) {
    if (!take_read_buffers(run.buffers)) rt::run_time_error(rt::RT_HEAP_OVERFLOW);
    for (rt::File& input : run.inputs) rt::seek_to(input, run.data_offset);
}

// Combines `positions` byte positions from `offset` of the four buffers into `out`.
void combine_positions(const Run& run, const LayerMap& map, std::uint16_t offset, std::uint16_t positions,
                       std::uint8_t* out) {
    LayerViews views{};
    for (std::uint16_t done = 0; done < positions;) {
        const std::uint16_t shown = view_read_buffers(run.buffers, static_cast<std::uint16_t>(offset + done),
                                                      static_cast<std::uint16_t>(positions - done), views);
        combine_layer_block(views[SOL], views[CMP], views[SIL], views[DRI], shown, map, out + done * PIXELS_PER_BYTE);
        done = static_cast<std::uint16_t>(done + shown);
    }
}

// Writes the colour pixels of the first `count` byte positions of the four buffers.
void write_combined(Run& run, const LayerMap& map, std::uint16_t count) {
    for (std::uint16_t done = 0; done < count;) {
        const std::uint16_t left = static_cast<std::uint16_t>(count - done);
        const std::uint16_t positions = std::min(left, POSITIONS_PER_BLOCK);
        combine_positions(run, map, done, positions, run.output_block.data());
        rt::write_all(run.output, run.output_block.data(), static_cast<std::uint16_t>(positions * PIXELS_PER_BYTE));
        done = static_cast<std::uint16_t>(done + positions);
    }
}

// Read cycles of up to READ_BLOCK bytes per input, one "*" after each, until the drill input
// delivers less than a full block.
void convert(Run& run) {
    const LayerMap& map = run.arguments.print_mode ? PRINT_MAP : DISPLAY_MAP;
    for (;;) {
        std::array<std::uint16_t, LAYER_COUNT> delivered{};
        for (std::uint8_t layer = 0; layer < LAYER_COUNT; ++layer)
            delivered[layer] = fill_read_buffer(run.buffers, layer, run.inputs[layer]);
        write_combined(run, map, delivered[SOL]);
        rt::write_text(CYCLE_DONE_TEXT);
        if (is_last_cycle(delivered[DRI])) return;
    }
}

void finish(Run& run) {
    give_back_read_buffers(run.buffers);
    rt::close_file(run.output);
    close_inputs(run);
}

}  // namespace

Arguments parse_arguments(int argc, const char* const* argv) {
    Arguments arguments;
    const int given = argc - 1;
    arguments.complete = given >= LAYER_COUNT;
    if (!arguments.complete) return arguments;
    for (std::uint8_t layer = 0; layer < LAYER_COUNT; ++layer) arguments.layer_files[layer] = argv[1 + layer];
    arguments.print_mode = given > LAYER_COUNT;
    return arguments;
}

const char* output_name(bool print_mode) { return print_mode ? PRINT_OUTPUT_NAME : DISPLAY_OUTPUT_NAME; }

void run_laymerge(int argc, const char* const* argv) {
    Run& run = the_run;
    rt::start_program("LAYMERGE");
    write_title_and_credits();

    run.arguments = parse_arguments(argc, argv);
    if (!run.arguments.complete) show_usage();
    const char* output = output_name(run.arguments.print_mode);

    read_first_header(run);
    if (!is_usable_bmp(run)) refuse_not_bmp();
    run.data_offset = data_offset_of(run.header);

    open_inputs(run);
    if (!input_sizes_match(run)) refuse_inputs(run, DIFFERENT_SIZE_TEXT);
    if (output_is_an_input(run, output)) refuse_inputs(run, OUTPUT_IS_INPUT_TEXT);

    rewrite_header(run.header);
    create_output(run, output);
    prepare_reading(run);
    convert(run);
    finish(run);
    rt::end_program(EXIT_DONE);
}

}  // namespace laymerge
