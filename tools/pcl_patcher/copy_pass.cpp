#include "tools/pcl_patcher/copy_pass.h"

#include "tools/pcl_patcher/analysis.h"
#include "tools/pcl_patcher/input_reader.h"
#include "tools/pcl_patcher/messages.h"
#include "tools/runtime/console.h"
#include "tools/runtime/dos_error.h"
#include "tools/runtime/file.h"
#include "tools/runtime/run_time_error.h"

namespace rastun {

namespace {

constexpr uint8_t PRINTER_RESET[] = {ESC, 'E'};

// The counter is redrawn after every chunk of this many bytes.
constexpr uint32_t COPY_CHUNK = 1048576;

// Copies one chunk. Bytes that reached the disk are shown on the counter before a full disk (101)
// or an input that ended early (100) stops the run, so that the output and the counter end where
// a byte-by-byte copy would have stopped.
void copy_chunk(PatcherState& state, uint32_t position, uint32_t count) {
    bool disk_full = false;
    const rt::CallSite site = rt::CallSite::here();
    const uint32_t copied = rt::copy_some(state.input, state.output, count, disk_full, site);
    if (copied > 0)
        rt::show_counter(state.counter_position, static_cast<int32_t>(position + copied - 1), COUNTER_WIDTH);
    if (copied < count) rt::run_time_error(disk_full ? rt::RT_DISK_WRITE_ERROR : rt::RT_DISK_READ_ERROR, site);
}

}  // namespace

void copy_input(PatcherState& state) {
    restart_input(state, 0);
    rt::create_file(state.output, state.output_name.text);
    rt::write_all(state.output, PRINTER_RESET, sizeof PRINTER_RESET);
    rt::write_line(TEXT_WRITE);

    const uint32_t end = static_cast<uint32_t>(state.last_data_end);
    for (uint32_t position = 0; position < end;) {
        const uint32_t left = end - position;
        const uint32_t count = left < COPY_CHUNK ? left : COPY_CHUNK;
        copy_chunk(state, position, count);
        position += count;
    }

    rt::close_file(state.output);
    rt::close_file(state.input);
}

}  // namespace rastun
