#pragma once
// The text console of a program: text in the 16 PC colours at the cursor, counters redrawn in
// place, and a wait for one key.
//
// Every operation that writes can fail; a failure ends the program with a run-time error report
// that names the caller's CallSite.
//
// On the PC text screen everything happens at once, in place. On a terminal the colours become
// ANSI colours, counters are redrawn in place at most a few dozen times a second (and always show
// their final value), and the key wait reads one key raw. When the output is not a terminal the
// texts come in the same order without colour codes, each counter is written once with its final
// value, and the key wait reads one byte of standard input (and goes on at its end). NO_COLOR in
// the environment turns the colours off.

#include "tools/runtime/call_site.h"
#include "tools/runtime/colour.h"

#include <cstdint>

namespace rt {

// Screen position, both 1-based. The row counts lines written since the program started, so it
// also works when the screen scrolls.
struct CursorPosition {
    uint16_t column;
    uint16_t row;
};

constexpr bool operator==(CursorPosition a, CursorPosition b) { return a.column == b.column && a.row == b.row; }

// Prepares the console: leaves a graphics screen for 80-column colour text, and remembers the
// colours under the cursor as the normal colours. start_program() calls it.
void console_start(CallSite site = CallSite::here());

// Text at the cursor in the current colours; the cursor moves past it.
void write_chars(const char* text, uint16_t length, CallSite site = CallSite::here());
void write_text(const char* text, CallSite site = CallSite::here());
// A line break: the cursor goes to the start of the next line.
void new_line(CallSite site = CallSite::here());
// write_text followed by new_line.
void write_line(const char* text, CallSite site = CallSite::here());

// Colour changes apply to the text written after them. set_foreground leaves the background as it
// is; normal_colours brings back both normal colours.
void set_foreground(Colour colour, CallSite site = CallSite::here());
void set_background(Colour colour, CallSite site = CallSite::here());
void normal_colours(CallSite site = CallSite::here());

// Where the next character will be written.
CursorPosition cursor_position();

// Writes `value` right-aligned in `width` columns at `at` (wider numbers take the room they need)
// and leaves the cursor after it. Successive counters at the same place may be merged into one
// drawing; any other console output first completes the drawing of the last value.
void show_counter(CursorPosition at, int32_t value, uint8_t width, CallSite site = CallSite::here());

// Waits for one key press.
void wait_key(CallSite site = CallSite::here());

}  // namespace rt
