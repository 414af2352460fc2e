#pragma once
// RASTUN: prepares a PCL print file for image conversion. The output, in the current directory,
// is a printer reset followed by the input up to the end of its last raster row with a black dot.

#include <cstdint>

namespace rastun {

// Exit code when the input is refused, with nothing written: it holds no raster row, or the output
// would be the input file itself.
constexpr uint8_t EXIT_REFUSED = 1;

// Runs the program on its command line and returns the exit code of an orderly end; a run-time
// error ends the program from inside.
int run_rastun(int argc, const char* const* argv);

}  // namespace rastun
