/*
 * Scans the input for Transfer Raster Data commands, counting rows and recording where the data of
 * the last inked row ends. analyze_input looks for each ESC among the buffered bytes and hands
 * over to parse_escape. parse_escape then pulls the command through next_byte and or_of_bytes from
 * the same InputBlock, so both move one shared read position.
 */
#include "tools/pcl_patcher/analysis.h"

#include "tools/pcl_patcher/count_text.h"
#include "tools/pcl_patcher/input_reader.h"
#include "tools/runtime/console.h"
#include "tools/runtime/file.h"

namespace rastun {

namespace {

// Index of the first ESC in bytes[from, to), or `to`.
uint16_t find_escape(const uint8_t* bytes, uint16_t from, uint16_t to) {
    while (from < to && bytes[from] != ESC) ++from;
    return from;
}

}  // namespace

void parse_escape(PatcherState& state) {
    if (next_byte(state) != '*') return;
    if (next_byte(state) != 'b') return;
    uint8_t count_text[COUNT_TEXT_LENGTH];
    for (uint8_t& ch : count_text) ch = next_byte(state);
    if (next_byte(state) != 'W') return;
    int16_t count = 0;
    if (!parse_count(count_text, count)) return;

    // A count of zero or below reads no data bytes. For example, "-05" gives ink 0, yet the row is
    // still counted.
    const uint8_t ink = count >= 1 ? or_of_bytes(state, static_cast<uint16_t>(count)) : 0;
    // input_position now lies just past the data bytes. So a row whose data ends before input
    // offset 120 sets last_data_end to 120.
    if (ink != 0) state.last_data_end = static_cast<int32_t>(input_position(state));
    ++state.row_count;
    rt::show_counter(state.counter_position, state.row_count, COUNTER_WIDTH);
}

void analyze_input(PatcherState& state) {
    state.input_size = rt::file_size(state.input);
    restart_input(state, 0);
    while (input_position(state) < state.input_size) {
        need_input(state, rt::CallSite::here());
        // Look for the next ESC among the buffered bytes that lie before the input's size.
        InputBlock& block = state.block;
        const uint32_t left = state.input_size - input_position(state);
        const uint16_t buffered = static_cast<uint16_t>(block.filled - block.next);
        // end is capped at input_size, so bytes beyond the size taken at the start are never
        // scanned.
        const uint16_t end = static_cast<uint16_t>(block.next + (left < buffered ? left : buffered));
        block.next = find_escape(block.bytes, block.next, end);
        if (block.next == end) continue;
        // Steps past the ESC, because parse_escape starts on the byte after it.
        ++block.next;
        parse_escape(state);
    }
}

}  // namespace rastun
