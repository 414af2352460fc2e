#pragma once
// What the DOS program layer needs of the DOS console besides console.h.

namespace rt::dos_console {

// Completes console output (a pending counter) before the program ends.
void finish();
// Writes a run-time error report as it stands, whatever is pending.
void write_report(const char* text);

}  // namespace rt::dos_console
