#pragma once
// The copy pass: the output is ESC "E" followed by the first last_data_end bytes of the input.

#include "tools/pcl_patcher/patcher_state.h"

namespace rastun {

// Creates the output, writes the printer reset, "Write...", then copies the input up to
// last_data_end, showing the position of the last byte copied at the counter position. Closes the
// output and then the input.
void copy_input(PatcherState& state);

}  // namespace rastun
