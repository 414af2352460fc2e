/*
 * Runs small programs built on the runtime's console and run-time error calls in child processes,
 * on pipes and on a pseudo-terminal, and checks what a user would see. On a pipe the texts come
 * out plain and in order, with each counter written once at its last value. On a terminal, colours
 * are escapes and counters are redrawn in place; render_screen turns that stream back into rows
 * for the comparison. NO_COLOR removes the colour escapes but keeps the cursor moves. Key waits,
 * failing console writes and failing checked file calls are checked for their exit codes and their
 * texts on both streams.
 */
#include "tests/tools/runtime/child_process.h"
#include "tests/tools/runtime/screen.h"
#include "tools/runtime/runtime.h"

#include <gtest/gtest.h>

#include <cctype>

#include <termios.h>
#include <unistd.h>
#include <string>

namespace {

using test_support::ChildOptions;
using test_support::render_screen;
using test_support::run_child;

// A little of everything: colours, a counter redrawn at a remembered place, text after it.
int colours_and_counter() {
    // The name given here is the one that error lines on standard error begin with, as the FULL
    // and OPENER tests show.
    rt::start_program("DEMO");
    rt::write_text("Made by ");
    rt::set_foreground(rt::Colour::YELLOW);
    rt::set_background(rt::Colour::RED);
    rt::write_text("Name");
    rt::normal_colours();
    rt::write_line(" here");
    rt::write_line("Count:");
    // The position is taken before the first draw, so every later show_counter targets this place.
    const rt::CursorPosition at = rt::cursor_position();
    rt::show_counter(at, 0, 1);
    // The counter is redrawn 500 times at width 6; a pipe must get only the last value, "   500".
    for (int32_t n = 1; n <= 500; ++n) rt::show_counter(at, n, 6);
    rt::write_line(" done.");
    rt::write_line("Next");
    rt::show_counter(at, 12345, 6);  // back on the counter's row, two rows up
    rt::new_line();
    rt::new_line();
    rt::set_foreground(rt::Colour::LIGHT_GREY);
    rt::write_line("End.");
    rt::end_program(0);
}

TEST(Console, PipeGetsTheTextsInOrderAndEachCounterOnceWithItsFinalValue) {
    const auto result = run_child(colours_and_counter);
    EXPECT_EQ(result.exit_code, 0);
    // A pipe gets no escapes. The late 12345 aimed at the remembered place lands where the text
    // stream stands, after "Next".
    EXPECT_EQ(result.out, "Made by Name here\nCount:\n   500 done.\nNext\n 12345\n\nEnd.\n");
    EXPECT_EQ(result.err, "");
}

TEST(Console, TerminalShowsColoursAndRedrawsCountersInPlace) {
    ChildOptions options;
    options.terminal = true;
    // NO_COLOR is removed so that one inherited from the test's environment cannot turn the
    // colours off.
    options.unset = {"NO_COLOR"};
    const auto result = run_child(colours_and_counter, options);
    EXPECT_EQ(result.exit_code, 0);
    // On the screen, the late 12345 has overwritten 500 on the Count row.
    EXPECT_EQ(render_screen(result.out),
              "Made by {14 on 4}Name{} here\n"
              "Count:\n"
              " 12345 done.\n"
              "Next\n"
              "{7}End.\n");
    // The terminal is left in its normal colours.
    EXPECT_EQ(result.out.substr(result.out.size() - 4), "\x1b[0m");
}

// A colour escape is ESC [ digits and semicolons, ended by m; cursor moves end otherwise.
static bool has_colour_escape(const std::string& text) {
    // Every ESC [ is checked in turn. For example, "\x1b[1;31m" counts, while "\x1b[3;1H" does
    // not, since its final byte is H.
    for (std::size_t at = text.find("\x1b["); at != std::string::npos; at = text.find("\x1b[", at + 1)) {
        std::size_t end = at + 2;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == ';')) ++end;
        if (end < text.size() && text[end] == 'm') return true;
    }
    return false;
}

TEST(Console, NoColorKeepsTheCursorMovesButDropsColours) {
    ChildOptions options;
    options.terminal = true;
    // Colours are off, yet the rendered rows still show 12345 redrawn in place on the Count row.
    options.environment = {"NO_COLOR=1"};
    const auto result = run_child(colours_and_counter, options);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_FALSE(has_colour_escape(result.out));
    EXPECT_EQ(render_screen(result.out), "Made by Name here\nCount:\n 12345 done.\nNext\nEnd.\n");
}

int key_wait() {
    rt::start_program("KEY");
    rt::write_text("Press any key...");
    rt::wait_key();
    termios now{};
    // After the first key, the program checks that the terminal is back in canonical mode. Off a
    // terminal, tcgetattr fails and isatty gives 0, so the line says " restored" there too.
    const bool canonical = ::tcgetattr(STDIN_FILENO, &now) == 0 && (now.c_lflag & ICANON) != 0;
    rt::write_line(canonical || ::isatty(STDIN_FILENO) == 0 ? " restored" : " left raw");
    rt::wait_key();  // not a terminal: goes on at the end of the input
    rt::write_line("after");
    rt::end_program(0);
}

TEST(Console, KeyWaitOnTerminalTakesOneKeyWithoutEnter) {
    ChildOptions options;
    options.terminal = true;
    // Echo is off so that the two k keys do not appear on the rendered screen.
    options.terminal_echo = false;
    options.input = "kk";  // no Enter: a canonical read would never return
    const auto result = run_child(key_wait, options);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(render_screen(result.out), "Press any key... restored\nafter\n");
}

TEST(Console, KeyWaitOffTerminalReadsOneByteAndGoesOnAtTheEnd) {
    ChildOptions options;
    // One byte serves the first wait; the second wait meets the end of the pipe and must return.
    options.input = "x";
    const auto result = run_child(key_wait, options);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, "Press any key... restored\nafter\n");
}

TEST(Console, FailingConsoleWriteIsARunTimeError) {
    const auto result = run_child([]() {
        rt::start_program("FULL");
        ::close(STDOUT_FILENO);
        // Writing to the closed standard output ends the program with the invalid-handle code, and
        // its message goes to standard error under the program's name.
        rt::write_text("lost");
        return 0;
    });
    EXPECT_EQ(result.exit_code, rt::DOS_INVALID_HANDLE);
    EXPECT_EQ(result.err, "FULL: invalid file handle\n");
}

TEST(RunTimeError, CheckedFileFailureReportsNumberAndCallerAndExits) {
    constexpr uint16_t OPEN_LINE = __LINE__ + 5;  // the line of open_file below
    const auto result = run_child([]() {
        rt::start_program("OPENER");
        rt::write_text("Analyze");
        rt::File file;
        rt::open_file(file, "/nonexistent-dir/x.prn", rt::OpenMode::READ_WRITE);
        return 0;
    });
    // The report names the call of open_file: the segment is the code of this file's name, and the
    // offset is that call's line.
    const rt::CallSite expected{rt::CallSite::unit_code(__FILE__), OPEN_LINE};
    EXPECT_EQ(result.exit_code, 3);
    // The report follows "Analyze" directly, on the same line.
    EXPECT_EQ(result.out, "Analyze" + std::string(rt::format_run_time_error(3, expected).text));
    EXPECT_EQ(result.err, "OPENER: path not found: a directory in the file name does not exist\n");
}

TEST(RunTimeError, ShortReadAndWriteEndWith100And101) {
    const auto read_past_end = run_child([]() {
        rt::start_program("R");
        rt::File file;
        rt::open_file(file, "/dev/null", rt::OpenMode::READ_ONLY);
        uint8_t byte = 0;
        // /dev/null yields no byte, so an exact read of one byte ends with 100.
        rt::read_exact(file, &byte, 1);
        return 0;
    });
    EXPECT_EQ(read_past_end.exit_code, 100);
    // The first 18 characters hold the text, the number and the space before "at".
    EXPECT_EQ(read_past_end.out.substr(0, 18), "Runtime error 100 ");

    const auto disk_full = run_child([]() {
        rt::start_program("W");
        rt::File file;
        rt::open_file(file, "/dev/full", rt::OpenMode::WRITE_ONLY);
        const uint8_t byte = 0;
        // /dev/full takes no byte, so a full write of one byte ends with 101.
        rt::write_all(file, &byte, 1);
        return 0;
    });
    EXPECT_EQ(disk_full.exit_code, 101);
    EXPECT_EQ(disk_full.out.substr(0, 18), "Runtime error 101 ");
}

}  // namespace
