#pragma once
// The analysis pass: counts the raster rows of the input and finds where the last inked one ends.

#include "tools/pcl_patcher/patcher_state.h"

namespace rastun {

constexpr uint8_t ESC = 0x1B;
constexpr uint8_t COUNTER_WIDTH = 6;

// Reads the input from its start to its size, running parse_escape after every ESC, and shows
// row_count at the counter position after every row.
void analyze_input(PatcherState& state);

// Entered just after an ESC: reads the rest of a Transfer Raster Data command with a three-
// character count (ESC "*b" ddd "W" and its data bytes), counts the row and moves last_data_end
// when a data byte is not zero. Anything else is consumed up to the byte where it stopped
// matching. An input that ends inside the command is run-time error 100.
void parse_escape(PatcherState& state);

}  // namespace rastun
