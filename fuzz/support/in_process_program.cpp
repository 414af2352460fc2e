// The runtime's program layer for the fuzz targets: as tools/runtime/hosted/program_posix.cpp,
// except that the end of a program returns to run_in_process instead of leaving the process.
#include "fuzz/support/in_process_program.h"

#include <fcntl.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "tools/runtime/console.h"
#include "tools/runtime/hosted/console_host.h"
#include "tools/runtime/program.h"
#include "tools/runtime/run_time_error.h"

namespace {

std::jmp_buf program_end;
bool running = false;
bool ending = false;
int run_time_error_number = 0;
const char* name = "";

}  // namespace

namespace rt {

void start_program(const char* program, CallSite site) {
    name = program;
    console_start(site);
}

const char* program_name() { return name; }

void end_program(uint8_t exit_code) {
    const bool first = !ending;
    ending = true;
    hosted::finish_console(first);
    if (!running) std::abort();  // only run_in_process may start a program here
    std::longjmp(program_end, exit_code + 1);
}

void run_time_error(uint16_t number, CallSite site) {
    ending = true;
    run_time_error_number = number;
    hosted::write_report(format_run_time_error(number, site).text);
    end_program(static_cast<uint8_t>(number & 0xFFu));
}

}  // namespace rt

namespace fuzz_support {

int run_body(void (*body)());

namespace {

std::set<int> open_descriptors() {
    std::set<int> fds;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        fds.insert(std::atoi(entry.path().filename().c_str()));
    }
    return fds;
}

}  // namespace

int run_in_process(void (*body)()) {
    // A program that ends early leaves its files for the system to close, as DOS would at exit.
    // Here the process goes on, so they are closed after the run.
    const std::set<int> before = open_descriptors();
    const int exit_code = run_body(body);
    for (int fd : open_descriptors()) {
        if (before.count(fd) == 0) ::close(fd);
    }
    return exit_code;
}

int run_body(void (*body)()) {
    running = true;
    ending = false;
    run_time_error_number = 0;
    const int jumped = setjmp(program_end);
    if (jumped == 0) {
        body();
        std::abort();  // a program body always ends through end_program
    }
    running = false;
    return jumped - 1;
}

int last_run_time_error() { return run_time_error_number; }

void quiet_console() {
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0) return;
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
}

namespace {

// Made on first use, removed with everything in it when the process ends.
struct ScratchDirectory {
    std::string path;
    ScratchDirectory() : path((std::filesystem::temp_directory_path() / "fuzz_XXXXXX").string()) {
        if (::mkdtemp(path.data()) == nullptr) std::abort();
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::string& scratch_directory() {
    static const ScratchDirectory directory;
    return directory.path;
}

}  // namespace

InScratchDirectory::InScratchDirectory() : previous_(std::filesystem::current_path().string()) {
    for (const auto& entry : std::filesystem::directory_iterator(scratch_directory())) {
        std::filesystem::remove_all(entry.path());
    }
    std::filesystem::current_path(scratch_directory());
}

InScratchDirectory::~InScratchDirectory() { std::filesystem::current_path(previous_); }

}  // namespace fuzz_support
