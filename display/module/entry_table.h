// The 52 operations the host calls, slot 0 first, with their arguments in source order.
#pragma once
#include "display/core/arg_types.h"

namespace vesadisp {

struct EntryTable {
    void (*open_display)(FarOut<UWord> buffer_segment_out, UWord scale_wanted, FarOut<Byte> status_out);    // 0
    void (*close_display)();                                                                                // 1
    void (*alloc_buffers)(FarOut<UWord> buffer_segment_out, UWord scale_wanted, FarOut<Byte> status_out);   // 2
    void (*free_buffers)();                                                                                 // 3
    FarPtr (*get_host_buffer)();                                                                            // 4
    void (*draw_version)();                                                                                 // 5
    void (*get_screen_max)(FarOut<UWord> max_x_out, FarOut<UWord> max_y_out);                               // 6
    Byte (*get_colour)();                                                                                   // 7
    void (*set_colour)(Byte colour);                                                                        // 8
    UWord (*get_scale)();                                                                                   // 9
    void (*set_scale)(UWord scale);                                                                         // 10
    void (*set_window)(Word win_x_low, Word win_y_low, Word win_x_high, Word win_y_high);                   // 11
    void (*set_screen_offset)(Word x, Word y);                                                              // 12
    void (*set_cursor)(Byte show, Word x, Word y);                                                          // 13
    Byte (*set_crosshair)(Byte on);                                                                         // 14
    void (*push_state)();                                                                                   // 15
    void (*pop_state)();                                                                                    // 16
    void (*draw_arc)(Word x_c, Word y_c, Word x_1, Word y_1, Word x_2, Word y_2, Word radius, Word width);  // 17
    void (*draw_long_arc)(Long x_c, Long y_c, Long x_1, Long y_1, Long x_2, Long y_2, Long radius, Long width,
                          Byte end_style);                                 // 18
    void (*draw_bold_line)(Word x_1, Word y_1, Word x_2, Word y_2);        // 19
    void (*draw_bold_line_by)(Word dx, Word dy);                           // 20
    void (*draw_oval)(Word x, Word y, Word rx, Word ry, Byte fill);        // 21
    void (*draw_oval_by)(Word dx, Word dy, Word rx, Word ry, Byte fill);   // 22
    void (*draw_dashed_line)(Word x_1, Word y_1, Word x_2, Word y_2);      // 23
    void (*draw_dashed_line_by)(Word dx, Word dy);                         // 24
    void (*draw_dot_grid)(Word spacing);                                   // 25
    void (*draw_dot_grid_from)(Word spacing, Word x_phase, Word y_phase);  // 26
    void (*set_long_window)(Long long_x_low, Long long_y_low, Long long_x_high, Long long_y_high,
                            Long long_scale);                   // 27
    void (*draw_line)(Word x_1, Word y_1, Word x_2, Word y_2);  // 28
    void (*draw_line_by)(Word dx, Word dy);                     // 29
    void (*move_to)(Word x, Word y);                            // 30
    void (*move_by)(Word dx, Word dy);                          // 31
    void (*draw_bitmap)(FarBits bits, Word rows, Word bytes_per_row, Word dx, Word dy, Word last_col, Word last_row,
                        Byte orientation);                                                // 32
    void (*draw_fixed_cstring_at)(UWord limit, FarCString text, Word x, Word y);          // 33
    void (*draw_fixed_cstring_by)(UWord limit, FarCString text, Word dx, Word dy);        // 34
    void (*draw_cstring_at)(UWord limit, FarCString text, Word x, Word y, Word size);     // 35
    void (*draw_cstring_by)(UWord limit, FarCString text, Word dx, Word dy, Word size);   // 36
    void (*draw_fixed_string_at)(FarCountedString text, Word x, Word y);                  // 37
    void (*draw_fixed_string_by)(FarCountedString text, Word dx, Word dy);                // 38
    void (*draw_string_at)(FarCountedString text, Word x, Word y, Word size);             // 39
    void (*draw_string_by)(FarCountedString text, Word dx, Word dy, Word size);           // 40
    void (*draw_long_trace)(Long x1, Long y1, Long x2, Long y2, Long width, Word style);  // 41
    void (*draw_long_circle)(Long x, Long y, Long radius, Byte fill);                     // 42
    void (*clear_block)(Word x1, Word y1, Word x2, Word y2);                              // 43
    void (*fill_block)(Word x1, Word y1, Word x2, Word y2);                               // 44
    void (*invert_block)(Word x1, Word y1, Word x2, Word y2);                             // 45
    void (*set_mode_xor_mono)();                                                          // 46
    void (*set_mode_or)();                                                                // 47
    void (*set_mode_xor)();                                                               // 48
    void (*save_block)(Word x1, Word y1, Word x2, Word y2);                               // 49
    void (*restore_block)();                                                              // 50
    void (*ignore_block)(Word a, Word b, Word c, Word d);                                 // 51
};
inline constexpr int ENTRY_COUNT = 52;
static_assert(sizeof(EntryTable) == ENTRY_COUNT * sizeof(void (*)()));

// The module's table (fixed data; the driver never changes it).
extern const EntryTable ENTRY_TABLE;

}  // namespace vesadisp
