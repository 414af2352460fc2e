// Start and end of a program on DOS, and the run-time error exit.

#include "tools/runtime/program.h"

#include "dos/lib/dos_calls.h"
#include "dos/lib/program.h"
#include "tools/runtime/console.h"
#include "tools/runtime/dos/console_dos.h"
#include "tools/runtime/run_time_error.h"

namespace rt {

namespace {

const char* name_storage = "";
bool ending = false;

void write_error_text(const char* text) {
    uint16_t length = 0;
    while (text[length] != '\0') ++length;
    dos::write_near(dos::STDERR, text, length);
}

// The error in words after the report, on standard error as on the hosted build: "LAYMERGE: ...".
void write_error_line(uint16_t number) {
    if (name_storage[0] != '\0') {
        write_error_text(name_storage);
        write_error_text(": ");
    }
    write_error_text(describe_error(number));
    write_error_text("\r\n");
}

}  // namespace

void start_program(const char* name, CallSite site) {
    name_storage = name;
    console_start(site);
}

const char* program_name() { return name_storage; }

void end_program(uint8_t exit_code) {
    // A failure while finishing raises a run-time error, which ends here again: finish once only.
    const bool first = !ending;
    ending = true;
    if (first) dos_console::finish();
    dos::exit_program(exit_code);
}

void run_time_error(uint16_t number, CallSite site) {
    ending = true;
    const RunTimeErrorReport report = format_run_time_error(number, site);
    dos_console::write_report(report.text);
    write_error_line(number);
    dos::exit_program(static_cast<uint8_t>(number & 0xFFu));
}

}  // namespace rt
