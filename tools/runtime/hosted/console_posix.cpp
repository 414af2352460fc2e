// The console on a POSIX terminal or on any other standard output.
//
// Terminal: PC colours as ANSI colours, counters redrawn in place by relative cursor moves (the
// console keeps track of the row and column it has written to), one key read raw.
// Not a terminal: the same texts, no escape sequences, each counter written once with its final
// value when other output follows or the program ends.

#include "tools/runtime/console.h"

#include "tools/runtime/dos_error.h"
#include "tools/runtime/hosted/console_host.h"
#include "tools/runtime/hosted/errno_map.h"
#include "tools/runtime/number_text.h"
#include "tools/runtime/pending_counter.h"
#include "tools/runtime/run_time_error.h"

#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

namespace rt {

namespace {

using Clock = std::chrono::steady_clock;

// Counters on a terminal are redrawn at most this often (and always with their final value).
constexpr auto COUNTER_REDRAW_INTERVAL = std::chrono::milliseconds(40);

// ANSI SGR numbers of the PC colours, by PC colour number, for the foreground; +10 for background.
constexpr int ANSI_FOREGROUND[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
constexpr int ANSI_BACKGROUND_OFFSET = 10;

struct ConsoleState {
    bool started = false;
    bool terminal = false;
    bool colours = false;
    bool colours_changed = false;
    CursorPosition cursor{1, 1};  // where the terminal's cursor is (or would be)
    PendingCounter counter;
    bool counter_drawn_once = false;
    Clock::time_point last_counter_draw{};
};

ConsoleState& state() {
    static ConsoleState console;
    return console;
}

void start_if_needed() {
    ConsoleState& console = state();
    if (console.started) return;
    console.started = true;
    // A closed reader must come back as a write error, not end the process silently.
    std::signal(SIGPIPE, SIG_IGN);
    console.terminal = ::isatty(STDOUT_FILENO) == 1;
    const char* no_colour = std::getenv("NO_COLOR");
    console.colours = console.terminal && (no_colour == nullptr || no_colour[0] == '\0');
}

// Writes all bytes to standard output; returns 0 or the errno of the failure.
int write_out(const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t put = ::write(STDOUT_FILENO, bytes, length);
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (put == 0) return ENOSPC;
        bytes += put;
        length -= static_cast<size_t>(put);
    }
    return 0;
}

uint16_t console_error(int error) {
    if (error == ENOSPC || error == EDQUOT || error == EFBIG) return RT_DISK_WRITE_ERROR;
    return hosted::dos_error_from_errno(error, hosted::FileCall::WRITE);
}

// Emits raw bytes; a failure ends the program with a run-time error at `site`.
void emit(const std::string& bytes, CallSite site) {
    const int error = write_out(bytes.data(), bytes.size());
    if (error != 0) run_time_error(console_error(error), site);
}

void advance_cursor(const char* text, size_t length) {
    CursorPosition& cursor = state().cursor;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '\n') {
            ++cursor.row;
            cursor.column = 1;
        } else if (text[i] == '\r') {
            cursor.column = 1;
        } else {
            ++cursor.column;
        }
    }
}

// Escape sequence that brings the terminal's cursor from where it is to `to`.
std::string cursor_move(CursorPosition from, CursorPosition to) {
    std::string move;
    if (to.row < from.row)
        move += "\x1b[" + std::to_string(from.row - to.row) + "A";
    else if (to.row > from.row)
        move += "\x1b[" + std::to_string(to.row - from.row) + "B";
    move += "\r";
    if (to.column > 1) move += "\x1b[" + std::to_string(to.column - 1) + "C";
    return move;
}

// Draws the pending counter: in place on a terminal, at the end of the output otherwise.
void draw_counter(bool checked) {
    ConsoleState& console = state();
    if (!console.counter.pending) return;
    const PendingCounter counter = console.counter;
    console.counter.pending = false;

    const NumberText number = decimal_text(counter.value, counter.width);
    std::string bytes;
    if (console.terminal) bytes = cursor_move(console.cursor, counter.at);
    bytes.append(number.text, number.length);
    if (checked)
        emit(bytes, counter.site);
    else
        write_out(bytes.data(), bytes.size());

    console.cursor = CursorPosition{static_cast<uint16_t>(counter.at.column + number.length), counter.at.row};
    console.counter_drawn_once = true;
    console.last_counter_draw = Clock::now();
}

void set_colour(int sgr, CallSite site) {
    start_if_needed();
    ConsoleState& console = state();
    draw_counter(true);
    if (!console.colours) return;
    emit("\x1b[" + std::to_string(sgr) + "m", site);
    console.colours_changed = sgr != 0;
}

}  // namespace

void console_start(CallSite) {
    // Linux has no graphics screen to leave; the terminal's own colours are the normal colours.
    start_if_needed();
}

void write_chars(const char* text, uint16_t length, CallSite site) {
    start_if_needed();
    draw_counter(true);
    emit(std::string(text, length), site);
    advance_cursor(text, length);
}

void new_line(CallSite site) { write_chars("\n", 1, site); }

void set_foreground(Colour colour, CallSite site) {
    set_colour(ANSI_FOREGROUND[static_cast<uint8_t>(colour) & 0xFu], site);
}

void set_background(Colour colour, CallSite site) {
    set_colour(ANSI_FOREGROUND[static_cast<uint8_t>(colour) & 0xFu] + ANSI_BACKGROUND_OFFSET, site);
}

void normal_colours(CallSite site) { set_colour(0, site); }

CursorPosition cursor_position() {
    const ConsoleState& console = state();
    if (!console.counter.pending) return console.cursor;
    const NumberText number = decimal_text(console.counter.value, console.counter.width);
    return CursorPosition{static_cast<uint16_t>(console.counter.at.column + number.length), console.counter.at.row};
}

void show_counter(CursorPosition at, int32_t value, uint8_t width, CallSite site) {
    start_if_needed();
    ConsoleState& console = state();
    if (console.counter.pending && !(console.counter.at == at)) draw_counter(true);
    console.counter = PendingCounter{true, at, value, width, site};
    if (!console.terminal) return;
    if (!console.counter_drawn_once || Clock::now() - console.last_counter_draw >= COUNTER_REDRAW_INTERVAL)
        draw_counter(true);
}

void wait_key(CallSite) {
    start_if_needed();
    draw_counter(true);
    unsigned char key = 0;
    if (::isatty(STDIN_FILENO) != 1) {
        // Not a terminal: one byte of input, or nothing at its end.
        while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
        }
        return;
    }
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios raw = saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

namespace hosted {

void finish_console(bool checked) {
    start_if_needed();
    draw_counter(checked);
    ConsoleState& console = state();
    if (console.colours_changed) {
        console.colours_changed = false;
        write_out("\x1b[0m", 4);
    }
}

void write_report(const char* text) {
    start_if_needed();
    draw_counter(false);
    std::string bytes(text);
    write_out(bytes.data(), bytes.size());
    advance_cursor(bytes.data(), bytes.size());
}

}  // namespace hosted

}  // namespace rt
