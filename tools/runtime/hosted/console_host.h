#pragma once
// What the hosted program layer needs of the hosted console.

namespace rt::hosted {

// Completes pending console output and gives the terminal its normal colours back. With
// `checked`, a failing write is a run-time error; without, failures are ignored.
void finish_console(bool checked);

// Writes a run-time error report, ignoring failures (there is nothing left to report them to).
void write_report(const char* text);

}  // namespace rt::hosted
