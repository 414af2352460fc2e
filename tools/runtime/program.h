#pragma once
// Start and end of a program.

#include "tools/runtime/call_site.h"

#include <cstdint>

namespace rt {

// Remembers the program's name (used in the plain-language line after a run-time error report)
// and starts the console.
void start_program(const char* name, CallSite site = CallSite::here());

// The program's name as given to start_program ("" before).
const char* program_name();

// Ends the program with `exit_code`: completes console output, restores the terminal, and leaves
// open files to be closed by the system.
[[noreturn]] void end_program(uint8_t exit_code);

}  // namespace rt
