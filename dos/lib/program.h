// What a one-segment DOS program gets from its start-up code.
#pragma once
#include <cstdint>

extern "C" {
// The segment of the Program Segment Prefix (command line at offset 81h, its length at 80h).
extern std::uint16_t program_psp;
}

namespace dos {

inline constexpr int MAX_ARGUMENTS = 16;

// The program's own main: the arguments as DOS split them at blanks and tabs (argv[0] is empty).
int program_main(int argc, char** argv);

// Ends the program with the exit code (function 4Ch).
[[noreturn]] void exit_program(std::uint8_t code);

}  // namespace dos
