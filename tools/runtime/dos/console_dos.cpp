// The console on DOS.
//
// Standard output on the screen: text through the video BIOS in the 16 PC colours at the cursor,
// counters redrawn in place at once, one key read through the keyboard BIOS. A graphics screen is
// first switched to 80-column colour text; the colours under the cursor at the start are the
// normal colours.
// Standard output redirected to a file or device: the same texts through DOS, without colours,
// each counter written once with its final value (as on any other system when the output is not
// a terminal), and a key wait that reads one byte of standard input.

#include "tools/runtime/console.h"

#include "dos/lib/dos_calls.h"
#include "dos/lib/keyboard.h"
#include "tools/runtime/dos/console_dos.h"
#include "tools/runtime/dos_error.h"
#include "tools/runtime/dos_files.h"
#include "tools/runtime/number_text.h"
#include "tools/runtime/pending_counter.h"
#include "tools/runtime/run_time_error.h"

namespace rt {

namespace {

constexpr DosHandle STDIN = 0;
constexpr DosHandle STDOUT = 1;
constexpr uint16_t DEVICE = 0x80;          // device information: a character device
constexpr uint16_t CONSOLE_INPUT = 0x01;   // ... that is the console's input
constexpr uint16_t CONSOLE_OUTPUT = 0x02;  // ... that is the console's output
constexpr uint8_t BLINK = 0x80;
constexpr uint8_t LAST_ROW = 24;
constexpr uint8_t LAST_COLUMN = 79;

struct ConsoleState {
    bool started = false;
    bool screen = false;  // standard output is the console: the BIOS draws
    uint8_t normal = 0x07;
    uint8_t attribute = 0x07;
    CursorPosition cursor{1, 1};  // counted when redirected
    PendingCounter counter;
};

ConsoleState console;

dos::RealModeRegisters video(uint16_t ax, dos::RealModeRegisters r = {}) {
    r.ax = ax;
    dos::interrupt(0x10, r);
    return r;
}

uint16_t device_information(DosHandle handle) {
    const dos::Answer info = dos::device_info(handle);
    return info.error != 0 ? 0 : info.value;
}

bool is_console(DosHandle handle, uint16_t which) {
    const uint16_t info = device_information(handle);
    return (info & DEVICE) != 0 && (info & which) != 0;
}

uint8_t active_page() { return static_cast<uint8_t>(video(0x0F00).bx >> 8); }

void leave_graphics() {
    const uint8_t mode = static_cast<uint8_t>(video(0x0F00).ax & 0x7F);
    const bool text = mode <= 3 || mode == 7;
    if (!text) video(0x0003);  // 80 x 25 colour text
}

uint8_t attribute_under_cursor() {
    dos::RealModeRegisters r{};
    r.bx = static_cast<uint16_t>(active_page() << 8);
    return static_cast<uint8_t>(video(0x0800, r).ax >> 8);
}

void start_if_needed() {
    if (console.started) return;
    console.started = true;
    console.screen = is_console(STDOUT, CONSOLE_OUTPUT);
    if (!console.screen) return;
    leave_graphics();
    console.normal = static_cast<uint8_t>(attribute_under_cursor() & ~BLINK);
    console.attribute = console.normal;
}

// --- the screen, through the BIOS ---

void teletype(char c) {
    dos::RealModeRegisters r{};
    r.bx = static_cast<uint16_t>(active_page() << 8);
    video(static_cast<uint16_t>(0x0E00u | static_cast<uint8_t>(c)), r);
}

// The character in the current colours at the cursor, then the cursor moves on (and the screen
// scrolls at its end) as the teletype output moves it.
void screen_char(char c) {
    if (c == '\r' || c == '\n' || c == '\a' || c == '\b') {
        teletype(c);
        return;
    }
    dos::RealModeRegisters r{};
    r.bx = static_cast<uint16_t>((active_page() << 8) | console.attribute);
    r.cx = 1;
    video(static_cast<uint16_t>(0x0900u | static_cast<uint8_t>(c)), r);
    teletype(c);
}

CursorPosition screen_cursor() {
    dos::RealModeRegisters r{};
    r.bx = static_cast<uint16_t>(active_page() << 8);
    r = video(0x0300, r);
    return CursorPosition{static_cast<uint16_t>((r.dx & 0xFF) + 1), static_cast<uint16_t>((r.dx >> 8) + 1)};
}

void move_screen_cursor(CursorPosition to) {
    const uint8_t row = to.row - 1 > LAST_ROW ? LAST_ROW : static_cast<uint8_t>(to.row - 1);
    const uint8_t column = to.column - 1 > LAST_COLUMN ? LAST_COLUMN : static_cast<uint8_t>(to.column - 1);
    dos::RealModeRegisters r{};
    r.bx = static_cast<uint16_t>(active_page() << 8);
    r.dx = static_cast<uint16_t>((row << 8) | column);
    video(0x0200, r);
}

// --- redirected output, through DOS ---

void emit(const char* text, uint16_t length, CallSite site) {
    uint16_t done = 0;
    const uint16_t error = dos_write(STDOUT, reinterpret_cast<const uint8_t*>(text), length, done);
    if (error != DOS_OK) run_time_error(error, site);
    if (done != length) run_time_error(RT_DISK_WRITE_ERROR, site);
}

void advance_cursor(const char* text, uint16_t length) {
    for (uint16_t i = 0; i < length; ++i) {
        if (text[i] == '\n') {
            ++console.cursor.row;
            console.cursor.column = 1;
        } else if (text[i] == '\r') {
            console.cursor.column = 1;
        } else {
            ++console.cursor.column;
        }
    }
}

void write_raw(const char* text, uint16_t length, CallSite site) {
    if (console.screen) {
        for (uint16_t i = 0; i < length; ++i) screen_char(text[i]);
        return;
    }
    emit(text, length, site);
    advance_cursor(text, length);
}

void draw_counter(CursorPosition at, int32_t value, uint8_t width, CallSite site) {
    const NumberText number = decimal_text(value, width);
    if (console.screen) {
        move_screen_cursor(at);
        write_raw(number.text, number.length, site);
        return;
    }
    emit(number.text, number.length, site);
    console.cursor = CursorPosition{static_cast<uint16_t>(at.column + number.length), at.row};
}

void draw_pending_counter() {
    if (!console.counter.pending) return;
    console.counter.pending = false;
    draw_counter(console.counter.at, console.counter.value, console.counter.width, console.counter.site);
}

}  // namespace

void console_start(CallSite) { start_if_needed(); }

void write_chars(const char* text, uint16_t length, CallSite site) {
    start_if_needed();
    draw_pending_counter();
    write_raw(text, length, site);
}

void new_line(CallSite site) { write_chars("\r\n", 2, site); }

void set_foreground(Colour colour, CallSite) {
    start_if_needed();
    draw_pending_counter();
    console.attribute = static_cast<uint8_t>((console.attribute & 0xF0) | (static_cast<uint8_t>(colour) & 0x0F));
}

void set_background(Colour colour, CallSite) {
    start_if_needed();
    draw_pending_counter();
    console.attribute = static_cast<uint8_t>((console.attribute & 0x0F) | ((static_cast<uint8_t>(colour) & 0x07) << 4));
}

void normal_colours(CallSite) {
    start_if_needed();
    draw_pending_counter();
    console.attribute = console.normal;
}

CursorPosition cursor_position() {
    start_if_needed();
    if (console.screen) return screen_cursor();
    if (!console.counter.pending) return console.cursor;
    const NumberText number = decimal_text(console.counter.value, console.counter.width);
    return CursorPosition{static_cast<uint16_t>(console.counter.at.column + number.length), console.counter.at.row};
}

void show_counter(CursorPosition at, int32_t value, uint8_t width, CallSite site) {
    start_if_needed();
    if (console.screen) {
        draw_counter(at, value, width, site);
        return;
    }
    if (console.counter.pending && !(console.counter.at == at)) draw_pending_counter();
    console.counter = PendingCounter{true, at, value, width, site};
}

void wait_key(CallSite) {
    start_if_needed();
    draw_pending_counter();
    if (is_console(STDIN, CONSOLE_INPUT)) {
        dos::wait_for_key();
        return;
    }
    uint8_t key = 0;
    uint16_t done = 0;
    dos_read(STDIN, &key, 1, done);  // one byte, or nothing at the end of the input
}

namespace dos_console {

void finish() {
    start_if_needed();
    draw_pending_counter();
}

void write_report(const char* text) {
    start_if_needed();
    if (console.counter.pending) {
        console.counter.pending = false;
        const NumberText number = decimal_text(console.counter.value, console.counter.width);
        if (console.screen) {
            move_screen_cursor(console.counter.at);
            for (uint8_t i = 0; i < number.length; ++i) screen_char(number.text[i]);
        } else {
            uint16_t done = 0;
            dos_write(STDOUT, reinterpret_cast<const uint8_t*>(number.text), number.length, done);
        }
    }
    uint16_t length = 0;
    while (text[length] != '\0') ++length;
    if (console.screen) {
        for (uint16_t i = 0; i < length; ++i) screen_char(text[i]);
        return;
    }
    uint16_t done = 0;
    dos_write(STDOUT, reinterpret_cast<const uint8_t*>(text), length, done);
}

}  // namespace dos_console

}  // namespace rt
