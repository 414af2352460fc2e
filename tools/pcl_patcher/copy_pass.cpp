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

// Copies one block: as many bytes as the input gives, up to `count`. Bytes that reached the disk
// are shown on the counter before a full disk (101) or an input that ended early (100) stops the
// run, so that the output and the counter end where a byte-by-byte copy would have stopped.
void copy_block(PatcherState& state, uint32_t position, uint16_t count)
{
    uint8_t* bytes = state.block.bytes;
    const rt::CallSite read_site = rt::CallSite::here();
    const uint16_t got = rt::read_some(state.input, bytes, count, read_site);
    const rt::CallSite write_site = rt::CallSite::here();
    const uint16_t put = rt::write_some(state.output, bytes, got, write_site);
    if (put > 0)
        rt::show_counter(state.counter_position, static_cast<int32_t>(position + put - 1), COUNTER_WIDTH);
    if (put < got)
        rt::run_time_error(rt::RT_DISK_WRITE_ERROR, write_site);
    if (got < count)
        rt::run_time_error(rt::RT_DISK_READ_ERROR, read_site);
}

} // namespace

void copy_input(PatcherState& state)
{
    restart_input(state, 0);
    rt::create_file(state.output, state.output_name.text);
    rt::write_all(state.output, PRINTER_RESET, sizeof PRINTER_RESET);
    rt::write_line(TEXT_WRITE);

    const uint32_t end = static_cast<uint32_t>(state.last_data_end);
    for (uint32_t position = 0; position < end;) {
        const uint32_t left = end - position;
        const uint16_t count = left < BLOCK_SIZE ? static_cast<uint16_t>(left) : BLOCK_SIZE;
        copy_block(state, position, count);
        position += count;
    }

    rt::close_file(state.output);
    rt::close_file(state.input);
}

} // namespace rastun
