/*
 * Drives one run: it writes the credits, then, given an argument, opens the input, derives the
 * output name and refuses when that name is the input itself. Otherwise it runs the analysis pass
 * and, if that found at least one raster row, the copy pass. All state lives in the one
 * PatcherState, and its two counters are reset on entry.
 */
#include "tools/pcl_patcher/rastun.h"

#include "tools/pcl_patcher/analysis.h"
#include "tools/pcl_patcher/copy_pass.h"
#include "tools/pcl_patcher/messages.h"
#include "tools/pcl_patcher/output_name.h"
#include "tools/pcl_patcher/patcher_state.h"
#include "tools/runtime/colour.h"
#include "tools/runtime/console.h"
#include "tools/runtime/file.h"
#include "tools/runtime/program.h"

namespace rastun {

namespace {

// The program's whole state (the input block included), for the one run.
PatcherState patcher;

void write_credits() {
    rt::write_text(CREDIT_PRODUCED_BY);
    rt::set_foreground(rt::Colour::YELLOW);
    rt::set_background(rt::Colour::RED);
    rt::write_text(CREDIT_MAKER);
    rt::normal_colours();
    rt::write_line(CREDIT_DATE_AND_PLACE);
    rt::write_text(CREDIT_HOMEPAGE);
    rt::set_foreground(rt::Colour::LIGHT_GREEN);
    rt::write_text(CREDIT_ADDRESSES);
    rt::normal_colours();
    rt::new_line();
}

void write_usage() {
    for (const char* line : USAGE_LINES) rt::write_line(line);
}

void refuse_output_is_input(const PatcherState& state) {
    rt::set_foreground(rt::Colour::LIGHT_RED);
    rt::write_text(TEXT_SAME_FILE_BEFORE);
    rt::write_text(state.output_name.text);
    rt::write_line(TEXT_SAME_FILE_AFTER);
    rt::write_line(TEXT_SAME_FILE_ADVICE);
    rt::normal_colours();
}

void write_end() {
    rt::set_foreground(rt::Colour::LIGHT_GREY);
    rt::new_line();
    rt::new_line();
    rt::write_line(TEXT_OK);
}

}  // namespace

int run_rastun(int argc, const char* const* argv) {
    PatcherState& state = patcher;
    // analyze_input only increments row_count and only moves last_data_end forward, so both must
    // start at zero.
    state.row_count = 0;
    state.last_data_end = 0;

    rt::start_program(PROGRAM_NAME);
    write_credits();
    if (argc < 2) {
        write_usage();
        return 0;
    }

    const char* input_name = argv[1];
    rt::open_file(state.input, input_name, rt::OpenMode::READ_WRITE);
    state.output_name = output_name(input_name);
    // Creating the output would truncate the input while it is being read.
    if (rt::same_file(input_name, state.output_name.text)) {
        refuse_output_is_input(state);
        rt::close_file(state.input);
        return EXIT_REFUSED;
    }

    rt::new_line();
    rt::write_line(TEXT_ANALYZE);
    // The counter goes where "Analyze ..." left the cursor, at the start of the next line;
    // analyze_input redraws the row count there.
    state.counter_position = rt::cursor_position();
    // Width 0 draws the first 0 in just the one column it needs.
    rt::show_counter(state.counter_position, 0, 0);
    analyze_input(state);
    rt::write_line(TEXT_STRINGS);

    // With no recognised row, copy_input never runs and so never closes the input, which is why it
    // is closed here.
    if (state.row_count == 0) {
        rt::set_foreground(rt::Colour::LIGHT_RED);
        rt::write_line(TEXT_NOT_UNDERSTOOD);
        rt::close_file(state.input);
        write_end();
        return EXIT_REFUSED;  // a refusal is not a success, for batch files that test the exit code
    }
    // If no row had ink, last_data_end is still 0, and the output is just the printer reset.
    copy_input(state);
    write_end();
    return 0;
}

}  // namespace rastun
