#pragma once
// The run-time error report: "Runtime error NNN at SSSS:OOOO." and CR LF on the console, then the
// program ends with exit code NNN.

#include "tools/runtime/call_site.h"

#include <cstdint>

namespace rt {

// "Runtime error " + 3 decimal digits + " at " + 4 hex + ":" + 4 hex + "." + CR LF + NUL.
constexpr uint16_t RUN_TIME_ERROR_REPORT_SIZE = 14 + 3 + 4 + 9 + 1 + 2 + 1;

struct RunTimeErrorReport {
    char text[RUN_TIME_ERROR_REPORT_SIZE];
};

// The report's text, NUL-terminated.
RunTimeErrorReport format_run_time_error(uint16_t number, CallSite site);

// A short plain-language description of an error number ("file not found", ...), for the line
// that follows the report where the platform has room for it.
const char* describe_error(uint16_t number);

// Writes the report and ends the program with exit code `number`.
[[noreturn]] void run_time_error(uint16_t number, CallSite site = CallSite::here());

}  // namespace rt
