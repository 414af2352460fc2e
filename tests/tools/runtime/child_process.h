#pragma once
// Runs a piece of a program in a child process, the way a user would run it: standard output on a
// pipe or on a pseudo-terminal, and collects what it wrote and how it ended.
//
// Shared by the tests of the runtime and of the programs built on it.

#include <functional>
#include <string>
#include <vector>

namespace test_support {

struct ChildOptions {
    bool terminal = false;                 // standard input, output and error on a pseudo-terminal
    bool terminal_echo = true;             // the pseudo-terminal echoes input (as a fresh one does)
    std::string input;                     // written to standard input (then closed, when not a terminal)
    std::string directory;                 // working directory of the child ("" keeps the current one)
    std::vector<std::string> environment;  // NAME=value pairs set in the child
    std::vector<std::string> unset;        // names removed from the child's environment
    std::vector<int> closed;               // standard descriptors (0, 1, 2) the child starts without
};

struct ChildResult {
    int exit_code = -1;  // -1 when the child did not exit normally
    std::string out;     // standard output (on a terminal: everything the terminal showed)
    std::string err;     // standard error (empty on a terminal: it is part of `out`)
};

// Runs `body` in a forked child. If `body` returns, its value is the exit code. A child that is not
// done within a generous safety limit is killed (exit_code -1) so that a hang fails the test.
ChildResult run_child(const std::function<int()>& body, const ChildOptions& options = {});

// Runs an executable with arguments (argv[0] is `path`).
ChildResult run_program(const std::string& path, const std::vector<std::string>& arguments,
                        const ChildOptions& options = {});

}  // namespace test_support
