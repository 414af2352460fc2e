// From the start-up code to the program's main: static constructors, the command line split into
// arguments, and the exit code handed to DOS.
#include "dos/lib/dos_calls.h"
#include "dos/lib/program.h"

extern "C" {
extern void (*const init_array_start[])();
extern void (*const init_array_end[])();
[[noreturn]] void program_entry();
}

namespace dos {
namespace {

constexpr std::uint16_t COMMAND_LENGTH = 0x80;
constexpr std::uint16_t COMMAND_TEXT = 0x81;

// Static, so zero-filled: the copy stops at 127 bytes, which leaves at least the last byte as the
// text's terminator.
char command_line[128];
// One slot more than MAX_ARGUMENTS for the closing nullptr.
char* arguments[MAX_ARGUMENTS + 1];

bool blank(char c) { return c == ' ' || c == '\t'; }

int split_command_line() {
    const std::uint8_t length = peek(program_psp, COMMAND_LENGTH);
    for (std::uint16_t i = 0; i < length && i < sizeof command_line - 1; ++i) {
        const char c = static_cast<char>(peek(program_psp, static_cast<std::uint16_t>(COMMAND_TEXT + i)));
        command_line[i] = c == '\r' ? '\0' : c;
    }
    static char program_name[] = "";
    int count = 0;
    arguments[count++] = program_name;
    char* p = command_line;
    // Counts the empty program name, so at most MAX_ARGUMENTS - 1 words are kept and later words
    // are dropped; a tail " a  b\r" gives "", "a", "b" and a count of 3.
    while (count < MAX_ARGUMENTS) {
        while (blank(*p)) ++p;
        if (*p == '\0') break;
        arguments[count++] = p;
        while (*p != '\0' && !blank(*p)) ++p;
        if (*p == '\0') break;
        *p++ = '\0';
    }
    arguments[count] = nullptr;
    return count;
}

}  // namespace

void exit_program(std::uint8_t code) { terminate(code); }

}  // namespace dos

void program_entry() {
    // Static constructors run in array order, before the command line is split or main is called.
    for (auto* f = init_array_start; f != init_array_end; ++f) (*f)();
    const int argc = dos::split_command_line();
    // Only main's low byte reaches DOS: a return of 256 exits with 0.
    dos::exit_program(static_cast<std::uint8_t>(main(argc, dos::arguments)));
}
