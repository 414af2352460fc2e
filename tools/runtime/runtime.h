#pragma once
// The runtime the command-line programs share: console, DOS-style files, run-time errors.
//
// How a program uses it:
//
//   #include "tools/runtime/runtime.h"
//
//   int main(int argc, char** argv)
//   {
//       rt::start_program("PROGNAME");             // console ready, normal colours remembered
//       rt::set_foreground(rt::Colour::YELLOW);    // colours: foreground, background, normal
//       rt::write_line("Hello");                   // write_text, write_chars, new_line, write_line
//       rt::normal_colours();
//
//       rt::File in;                               // files: checked DOS-style operations
//       rt::open_file(in, argv[1], rt::OpenMode::READ_WRITE);  // missing file: run-time error 002
//       uint8_t block[512];
//       uint16_t got = rt::read_some(in, block, sizeof block); // short count at the end of file
//       rt::close_file(in);
//
//       rt::CursorPosition at = rt::cursor_position();
//       rt::show_counter(at, 42, 6);               // "    42" at `at`, redrawn in place
//       rt::wait_key();                            // "Press any key"
//       rt::end_program(0);                        // never returns
//   }
//
// Run-time errors: every operation that can fail takes a trailing rt::CallSite defaulted to
// CallSite::here(), i.e. the caller's file and line. When the operation fails the program ends at
// once with "Runtime error NNN at SSSS:OOOO." and CR LF on the console and exit code NNN, where
// NNN is the DOS error code (2 file not found, 3 path not found, 5 access denied, ...) or one of
// the run-time numbers in dos_error.h (100 read past the end, 101 disk full, 203 no memory), and
// SSSS:OOOO identifies the calling line. A program raises its own with rt::run_time_error(number).
// Helper functions of a program that call the runtime on behalf of their callers should take a
// CallSite parameter themselves and pass it on, so the report names the line that matters.
//
// The raw DOS calls (dos_files.h) return error codes instead of ending the program.
//
// Portability: these headers and the portable sources build as 16-bit real-mode code too; the
// hosted (Linux) console and file layers live in hosted/. Link the CMake target `tool_runtime`.

#include "tools/runtime/call_site.h"
#include "tools/runtime/colour.h"
#include "tools/runtime/console.h"
#include "tools/runtime/dos_error.h"
#include "tools/runtime/dos_files.h"
#include "tools/runtime/file.h"
#include "tools/runtime/number_text.h"
#include "tools/runtime/program.h"
#include "tools/runtime/run_time_error.h"
