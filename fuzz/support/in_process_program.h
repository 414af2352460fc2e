// Runs RASTUN or LAYMERGE inside the fuzzing process instead of as a process of its own.
//
// The programs end through rt::end_program and rt::run_time_error, which exit the process. The
// fuzz builds link in_process_program.cpp in place of the runtime's program layer: there the end
// of a program jumps back to run_in_process, which returns the exit code. The programs' logic
// holds nothing that needs destroying, so leaving its frames this way is safe.
#pragma once

#include <string>

namespace fuzz_support {

// Calls `body` (which ends the program through rt::end_program or a run-time error) and returns
// the exit code it ended with.
int run_in_process(void (*body)());

// The run-time error number of the last run, 0 when it ended without one.
int last_run_time_error();

// Points standard input and output at /dev/null so that the programs' console stays quiet and a
// key wait goes on at once.
void quiet_console();

// While it lives, the current directory is an empty scratch directory of this process (the
// programs read and write their files there); the one before comes back after.
class InScratchDirectory {
public:
    InScratchDirectory();
    ~InScratchDirectory();
    InScratchDirectory(const InScratchDirectory&) = delete;
    InScratchDirectory& operator=(const InScratchDirectory&) = delete;

private:
    std::string previous_;
};

}  // namespace fuzz_support
