#include "display/module/entry_table.h"

#include "display/core/draw_state.h"
#include "display/core/driver_state.h"
#include "display/core/host_interface.h"
#include "display/vector/pointer.h"
#include "display/core/block.h"
#include "display/text/fixed_text.h"
#include "display/vector/long_trace.h"
#include "display/text/stroke_text.h"
#include "display/vector/arc.h"
#include "display/vector/bitmap.h"
#include "display/vector/bold_line.h"
#include "display/vector/dot_grid.h"
#include "display/vector/line.h"
#include "display/vector/long_curve.h"
#include "display/vector/oval.h"

namespace vesadisp {
namespace {

// Drawing needs what open_display sets up: the video mode, the FrameBuffer and the TransferBuffer.
// Before it, or after close_display, the TransferBuffer pointer is null and a page change would
// move 64 KB over the interrupt table at 0000:0000; a drawing call then does nothing. One test
// per call, none per pixel.
bool display_is_open() { return driver.mode.mode_set && driver.memory.memory_ready; }

template <auto Draw>
struct WhileOpen;
template <typename... Args, void (*Draw)(Args...)>
struct WhileOpen<Draw> {
    static void call(Args... args) {
        if (display_is_open()) Draw(args...);
    }
};
template <auto Draw>
constexpr auto while_open = &WhileOpen<Draw>::call;

// Opening ends with the pointer hidden, the crosshair off and OR mode, which the layers above
// the core provide.
void open_display(FarOut<UWord> buffer_segment_out, UWord scale_wanted, FarOut<Byte> status_out) {
    if (!start_display(buffer_segment_out, scale_wanted, status_out)) return;
    set_crosshair(0);
    set_mode_or();
}

// The crosshair's flag is kept while the display is closed; nothing is drawn.
Byte set_crosshair_while_open(Byte on) {
    if (display_is_open()) return set_crosshair(on);
    const Byte previous = driver.pointer.crosshair_on;
    driver.pointer.crosshair_on = on;
    return previous;
}

}  // namespace

const EntryTable ENTRY_TABLE = {
    open_display,
    close_display,
    alloc_buffers,
    free_buffers,
    get_host_buffer,
    while_open<draw_version>,
    get_screen_max,
    get_colour,
    set_colour,
    get_scale,
    set_scale,
    set_window,
    set_screen_offset,
    while_open<set_cursor>,
    set_crosshair_while_open,
    push_state,
    pop_state,
    while_open<draw_arc>,
    while_open<draw_long_arc>,
    while_open<draw_bold_line>,
    while_open<draw_bold_line_by>,
    while_open<draw_oval>,
    while_open<draw_oval_by>,
    while_open<draw_dashed_line>,
    while_open<draw_dashed_line_by>,
    while_open<draw_dot_grid>,
    while_open<draw_dot_grid_from>,
    set_long_window,
    while_open<draw_line>,
    while_open<draw_line_by>,
    move_to,
    move_by,
    while_open<draw_bitmap>,
    while_open<draw_fixed_cstring_at>,
    while_open<draw_fixed_cstring_by>,
    while_open<draw_cstring_at>,
    while_open<draw_cstring_by>,
    while_open<draw_fixed_string_at>,
    while_open<draw_fixed_string_by>,
    while_open<draw_string_at>,
    while_open<draw_string_by>,
    while_open<draw_long_trace>,
    while_open<draw_long_circle>,
    while_open<clear_block>,
    while_open<fill_block>,
    while_open<invert_block>,
    set_mode_xor_mono,
    set_mode_or,
    set_mode_xor,
    while_open<save_block>,
    while_open<restore_block>,
    ignore_block,
};

}  // namespace vesadisp
