#pragma once
// LAYMERGE: combines the solder, component, silk and drill layers of a board, four monochrome
// BMPs of one size, into one 8-bit colour BMP with colours for the screen ("3c_mon.bmp") or, with
// a fifth argument, for paper ("3c_prn.bmp").

#include <array>
#include <cstdint>

#include "tools/layer_combiner/read_cycle.h"

namespace laymerge {

// The layers in command-line order.
enum Layer : std::uint8_t { SOL = 0, CMP = 1, SIL = 2, DRI = 3 };

inline constexpr std::uint8_t EXIT_DONE = 0;
// The inputs were refused (not a BMP, sizes differ, the output would overwrite an input).
inline constexpr std::uint8_t EXIT_INPUT_REFUSED = 1;

struct Arguments {
    std::array<const char*, LAYER_COUNT> layer_files{};
    bool complete = false;    // all four layer files are named
    bool print_mode = false;  // a fifth argument, whatever its text
};

Arguments parse_arguments(int argc, const char* const* argv);

// The output file's name for the chosen colours.
const char* output_name(bool print_mode);

// Runs the program from its title to its end; the runtime ends the process with the exit code.
[[noreturn]] void run_laymerge(int argc, const char* const* argv);

}  // namespace laymerge
