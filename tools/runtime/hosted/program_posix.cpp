// Start and end of a program on POSIX, and the run-time error exit.

#include "tools/runtime/program.h"

#include "tools/runtime/console.h"
#include "tools/runtime/hosted/console_host.h"
#include "tools/runtime/run_time_error.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace rt {

namespace {

const char*& name_storage() {
    static const char* name = "";
    return name;
}

bool& ending() {
    static bool flag = false;
    return flag;
}

// A program started with standard input, output or error closed would open its first file on that
// number, and its console text or error line would land in the file. Each closed one is pointed
// at /dev/null instead (open takes the lowest free number).
void keep_standard_descriptors_open() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            const int null = ::open("/dev/null", O_RDWR);
            if (null >= 0 && null != fd) ::close(null);
        }
    }
}

}  // namespace

void start_program(const char* name, CallSite site) {
    keep_standard_descriptors_open();
    name_storage() = name;
    console_start(site);
}

const char* program_name() { return name_storage(); }

void end_program(uint8_t exit_code) {
    // A failure while finishing raises a run-time error, which ends here again: finish once only.
    const bool first = !ending();
    ending() = true;
    hosted::finish_console(first);
    ::_exit(exit_code);
}

void run_time_error(uint16_t number, CallSite site) {
    ending() = true;
    const RunTimeErrorReport report = format_run_time_error(number, site);
    hosted::write_report(report.text);
    std::fprintf(stderr, "%s%s%s\n", program_name(), program_name()[0] != '\0' ? ": " : "", describe_error(number));
    std::fflush(stderr);
    end_program(static_cast<uint8_t>(number & 0xFFu));
}

}  // namespace rt
