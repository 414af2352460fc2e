/*
 * ENTRY_TABLE lists the driver's operations, and the host reaches each one by its position in the
 * table. The host finds the table through the offset and segment written into its DriverLink. An
 * operation's place in the list is its number for the host.
 */
#include "display/core/entry_table.h"

#include "display/core/draw_state.h"
#include "display/core/host_interface.h"
#include "display/core/pointer.h"
#include "display/text/block.h"
#include "display/text/fixed_text.h"
#include "display/text/long_trace.h"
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

// Operations that are not drawn yet: they accept their arguments and return.
template <typename... Args>
void not_drawn_yet(Args...) {}

}  // namespace

// The order must match EntryTable's slots and the host's numbering. Moving, adding or removing an
// entry sends the host's calls for every later slot to the wrong operation.
const EntryTable ENTRY_TABLE = {
    open_display,
    close_display,
    alloc_buffers,
    free_buffers,
    get_host_buffer,
    draw_version,
    get_screen_max,
    get_colour,
    set_colour,
    get_scale,
    set_scale,
    set_window,
    set_screen_offset,
    set_cursor,
    set_crosshair,
    push_state,
    pop_state,
    draw_arc,
    draw_long_arc,
    draw_bold_line,
    draw_bold_line_by,
    draw_oval,
    draw_oval_by,
    draw_dashed_line,
    draw_dashed_line_by,
    draw_dot_grid,
    draw_dot_grid_from,
    set_long_window,
    draw_line,
    draw_line_by,
    move_to,
    move_by,
    draw_bitmap,
    draw_fixed_cstring_at,
    draw_fixed_cstring_by,
    draw_cstring_at,
    draw_cstring_by,
    draw_fixed_string_at,
    draw_fixed_string_by,
    draw_string_at,
    draw_string_by,
    draw_long_trace,
    draw_long_circle,
    clear_block,
    fill_block,
    invert_block,
    set_mode_xor_mono,
    set_mode_or,
    set_mode_xor,
    save_block,
    restore_block,
    ignore_block,
};

}  // namespace vesadisp
