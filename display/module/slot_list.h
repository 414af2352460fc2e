// The 52 operations the host calls, in slot order: the one list that the EntryTable, the guard
// for a closed display, the DOS dispatch with its argument bytes and the hosts' slot tables are
// all made from. Swap two lines (and their numbers) and every one of them follows.
//
// VESADISP_SLOTS(X) calls X(number, name, result, (parameters), guard, argument_bytes) per slot:
//   number          the slot, which is also its place in the list (checked below)
//   name            the operation, as the EntryTable member and as scripts call it
//   result          its return type; (parameters) the typed parameters in source order
//   guard           ANY: runs whether the display is open or not; OPEN: does nothing while it is
//                   closed; FLAG: while closed, only records its flag (the crosshair)
//   argument_bytes  what its arguments take on the host's stack in the DOS form: a word each, two
//                   for far pointers and 32-bit values (the DOS dispatch checks it against the types)
//
// Nothing in here is particular to DOS or to the hosted build: host programs include it too.
#pragma once
#include "display/core/arg_types.h"

namespace vesadisp {

enum class Guard { ANY, OPEN, FLAG };

// clang-format off
#define VESADISP_SLOTS(X)                                                                                           \
    X(0,  open_display,          void,   (FarOut<UWord> buffer_segment_out, UWord scale_wanted,                   \
                                          FarOut<Byte> status_out),                                      ANY,  10) \
    X(1,  close_display,         void,   (),                                                             ANY,   0) \
    X(2,  alloc_buffers,         void,   (FarOut<UWord> buffer_segment_out, UWord scale_wanted,                   \
                                          FarOut<Byte> status_out),                                      ANY,  10) \
    X(3,  free_buffers,          void,   (),                                                             ANY,   0) \
    X(4,  get_host_buffer,       FarPtr, (),                                                             ANY,   0) \
    X(5,  draw_version,          void,   (),                                                             OPEN,  0) \
    X(6,  get_screen_max,        void,   (FarOut<UWord> max_x_out, FarOut<UWord> max_y_out),             ANY,   8) \
    X(7,  get_colour,            Byte,   (),                                                             ANY,   0) \
    X(8,  set_colour,            void,   (Byte colour),                                                  ANY,   2) \
    X(9,  get_scale,             UWord,  (),                                                             ANY,   0) \
    X(10, set_scale,             void,   (UWord scale),                                                  ANY,   2) \
    X(11, set_window,            void,   (Word win_x_low, Word win_y_low, Word win_x_high, Word win_y_high), ANY, 8) \
    X(12, set_screen_offset,     void,   (Word x, Word y),                                               ANY,   4) \
    X(13, set_cursor,            void,   (Byte show, Word x, Word y),                                    OPEN,  6) \
    X(14, set_crosshair,         Byte,   (Byte on),                                                      FLAG,  2) \
    X(15, push_state,            void,   (),                                                             ANY,   0) \
    X(16, pop_state,             void,   (),                                                             ANY,   0) \
    X(17, draw_arc,              void,   (Word x_c, Word y_c, Word x_1, Word y_1, Word x_2, Word y_2,             \
                                          Word radius, Word width),                                      OPEN, 16) \
    X(18, draw_long_arc,         void,   (Long x_c, Long y_c, Long x_1, Long y_1, Long x_2, Long y_2,             \
                                          Long radius, Long width, Byte end_style),                      OPEN, 34) \
    X(19, draw_bold_line,        void,   (Word x_1, Word y_1, Word x_2, Word y_2),                       OPEN,  8) \
    X(20, draw_bold_line_by,     void,   (Word dx, Word dy),                                             OPEN,  4) \
    X(21, draw_oval,             void,   (Word x, Word y, Word rx, Word ry, Byte fill),                  OPEN, 10) \
    X(22, draw_oval_by,          void,   (Word dx, Word dy, Word rx, Word ry, Byte fill),                OPEN, 10) \
    X(23, draw_dashed_line,      void,   (Word x_1, Word y_1, Word x_2, Word y_2),                       OPEN,  8) \
    X(24, draw_dashed_line_by,   void,   (Word dx, Word dy),                                             OPEN,  4) \
    X(25, draw_dot_grid,         void,   (Word spacing),                                                 OPEN,  2) \
    X(26, draw_dot_grid_from,    void,   (Word spacing, Word x_phase, Word y_phase),                     OPEN,  6) \
    X(27, set_long_window,       void,   (Long long_x_low, Long long_y_low, Long long_x_high,                     \
                                          Long long_y_high, Long long_scale),                            ANY,  20) \
    X(28, draw_line,             void,   (Word x_1, Word y_1, Word x_2, Word y_2),                       OPEN,  8) \
    X(29, draw_line_by,          void,   (Word dx, Word dy),                                             OPEN,  4) \
    X(30, move_to,               void,   (Word x, Word y),                                               ANY,   4) \
    X(31, move_by,               void,   (Word dx, Word dy),                                             ANY,   4) \
    X(32, draw_bitmap,           void,   (FarBits bits, Word rows, Word bytes_per_row, Word dx, Word dy,          \
                                          Word last_col, Word last_row, Byte orientation),               OPEN, 18) \
    X(33, draw_fixed_cstring_at, void,   (UWord limit, FarCString text, Word x, Word y),                 OPEN, 10) \
    X(34, draw_fixed_cstring_by, void,   (UWord limit, FarCString text, Word dx, Word dy),               OPEN, 10) \
    X(35, draw_cstring_at,       void,   (UWord limit, FarCString text, Word x, Word y, Word size),      OPEN, 12) \
    X(36, draw_cstring_by,       void,   (UWord limit, FarCString text, Word dx, Word dy, Word size),    OPEN, 12) \
    X(37, draw_fixed_string_at,  void,   (FarCountedString text, Word x, Word y),                        OPEN,  8) \
    X(38, draw_fixed_string_by,  void,   (FarCountedString text, Word dx, Word dy),                      OPEN,  8) \
    X(39, draw_string_at,        void,   (FarCountedString text, Word x, Word y, Word size),             OPEN, 10) \
    X(40, draw_string_by,        void,   (FarCountedString text, Word dx, Word dy, Word size),           OPEN, 10) \
    X(41, draw_long_trace,       void,   (Long x1, Long y1, Long x2, Long y2, Long width, Word style),   OPEN, 22) \
    X(42, draw_long_circle,      void,   (Long x, Long y, Long radius, Byte fill),                       OPEN, 14) \
    X(43, clear_block,           void,   (Word x1, Word y1, Word x2, Word y2),                           OPEN,  8) \
    X(44, fill_block,            void,   (Word x1, Word y1, Word x2, Word y2),                           OPEN,  8) \
    X(45, invert_block,          void,   (Word x1, Word y1, Word x2, Word y2),                           OPEN,  8) \
    X(46, set_mode_xor_mono,     void,   (),                                                             ANY,   0) \
    X(47, set_mode_or,           void,   (),                                                             ANY,   0) \
    X(48, set_mode_xor,          void,   (),                                                             ANY,   0) \
    X(49, save_block,            void,   (Word x1, Word y1, Word x2, Word y2),                           OPEN,  8) \
    X(50, restore_block,         void,   (),                                                             OPEN,  0) \
    X(51, ignore_block,          void,   (Word a, Word b, Word c, Word d),                               ANY,   8)
// clang-format on

#define VESADISP_SLOT_COUNT_ONE(number, name, result, parameters, guard, argument_bytes) +1
inline constexpr int ENTRY_COUNT = 0 VESADISP_SLOTS(VESADISP_SLOT_COUNT_ONE);
#undef VESADISP_SLOT_COUNT_ONE

// What a host needs to call a slot by name: its number, its name and its parameters as written
// above, "(Type name, Type name)", from which the parameter names are read.
struct SlotName {
    int number;
    const char* name;
    const char* parameters;
};

#define VESADISP_SLOT_NAME(number, name, result, parameters, guard, argument_bytes) {number, #name, #parameters},
inline constexpr SlotName SLOT_NAMES[] = {VESADISP_SLOTS(VESADISP_SLOT_NAME)};
#undef VESADISP_SLOT_NAME

// The number of each slot is its place in the list.
constexpr bool slots_numbered_in_order() {
    for (int slot = 0; slot < ENTRY_COUNT; ++slot) {
        if (SLOT_NAMES[slot].number != slot) return false;
    }
    return true;
}
static_assert(ENTRY_COUNT == 52 && slots_numbered_in_order());

}  // namespace vesadisp
