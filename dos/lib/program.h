// What a one-segment DOS program gets from its start-up code.
#pragma once
#include <cstdint>

extern "C" {
// The segment of the Program Segment Prefix (command line at offset 81h, its length at 80h).
extern std::uint16_t program_psp;
}

// The program's own main, as on any other system: the arguments are the command tail split at
// blanks and tabs; argv[0] is empty.
int main(int argc, char** argv);

namespace dos {

inline constexpr int MAX_ARGUMENTS = 16;

// Ends the program with the exit code (function 4Ch).
[[noreturn]] void exit_program(std::uint8_t code);

}  // namespace dos
