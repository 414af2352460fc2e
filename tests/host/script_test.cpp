// The script language of vesahost and the program itself, against the loaded 640x480 module.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/vesahost/display_session.h"
#include "host/vesahost/script_runner.h"
#include "host/vesahost/script_syntax.h"
#include "host/vesahost/slot_table.h"

namespace {

using host::ScriptRunner;

// Each case pairs a script line with the tokens it must split into. Text in double quotes stays
// one token, quotes and escapes included. A '#' outside quotes ends the line. A line of only
// blanks or only a comment gives no tokens.
TEST(ScriptSyntax, Tokenizes) {
    struct Case {
        const char* line;
        std::vector<std::string> tokens;
    };
    // In the second case, the '#' and the escaped quote sit inside the quotes, so neither ends the
    // token; only the trailing "# comment" is dropped, along with the surrounding spaces.
    const Case cases[] = {
        {"draw_line 1 -2 0x10 4", {"draw_line", "1", "-2", "0x10", "4"}},
        {"  draw_string_at \"A B # \\\" c\" 100 50 1  # comment",
         {"draw_string_at", "\"A B # \\\" c\"", "100", "50", "1"}},
        {"# only a comment", {}},
        {"\t\r", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> tokens;
        std::string why;
        ASSERT_TRUE(host::tokenize(c.line, tokens, why)) << c.line;
        EXPECT_EQ(tokens, c.tokens) << c.line;
    }
    // Fresh outputs, so the failing call cannot be judged by leftovers from the loop.
    std::vector<std::string> tokens;
    std::string why;
    // A quote that is never closed makes tokenize return false instead of ending the token at the
    // line's end.
    EXPECT_FALSE(host::tokenize("draw_string_at \"AB 1 2 3", tokens, why));
}

// parse_number takes an optional minus and a 0x prefix, so "-0x1F" gives -31. It refuses any text
// that is not wholly one number: empty, a bare sign, a bare prefix, trailing letters, a fraction
// or a bad hex digit.
TEST(ScriptSyntax, ParsesNumbersTextAndBitmaps) {
    long long v = 0;
    EXPECT_TRUE(host::parse_number("-0x1F", v));
    EXPECT_EQ(v, -31);
    EXPECT_TRUE(host::parse_number("65535", v));
    EXPECT_EQ(v, 65535);
    for (const char* bad : {"", "-", "0x", "12a", "1.5", "0x1G"}) EXPECT_FALSE(host::parse_number(bad, v)) << bad;

    std::string bytes, why;
    ASSERT_TRUE(host::parse_quoted("\"A\\x00\\xFFz\\\\\\\"\"", bytes, why));
    EXPECT_EQ(bytes, std::string("A\0\xFFz\\\"", 6));
    // \x needs exactly two hex digits; one digit is refused.
    EXPECT_FALSE(host::parse_quoted("\"\\x4\"", bytes, why));
    // Text without surrounding quotes is refused.
    EXPECT_FALSE(host::parse_quoted("AB", bytes, why));

    // esc: takes exactly two hex digits in either case and yields two bytes, a zero and then the
    // byte written, here 0x00 0xFE.
    ASSERT_TRUE(host::parse_escape("esc:fE", bytes, why));
    EXPECT_EQ(bytes, std::string("\0\xFE", 2));
    for (const char* bad : {"esc:", "esc:F", "esc:FFF", "esc:G0"})
        EXPECT_FALSE(host::parse_escape(bad, bytes, why)) << bad;

    // Hex bytes are written as quoted, space-separated pairs in either case: "F0 a5" gives 0xF0
    // 0xA5.
    ASSERT_TRUE(host::parse_hex_bytes("\"F0 a5\"", bytes, why));
    EXPECT_EQ(bytes, "\xF0\xA5");
    EXPECT_FALSE(host::parse_hex_bytes("F0A", bytes, why));
}

// The table holds 52 slots, and each slot's number equals its index, so a slot number can index
// slots() directly. The argument names checked here are the ones the runner's usage messages
// print.
TEST(ScriptSlots, CoverTheWholeTableInSlotOrder) {
    ASSERT_EQ(host::slots().size(), 52u);
    for (int i = 0; i < 52; ++i) EXPECT_EQ(host::slots()[i].number, i);
    EXPECT_EQ(host::find_slot("open_display")->script_arguments, std::vector<std::string>{"scale_wanted"});
    EXPECT_EQ(host::find_slot("draw_bitmap")->script_arguments.size(), 8u);
}

// Each test gets a freshly loaded 640x480 module and a session on the default profile with magic
// 0xA55A. Tests that run several scripts call SetUp again so that each script starts with no
// display open.
class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        module_ = host::load_display_module(640, error);
        ASSERT_TRUE(module_) << error;
        session_ = std::make_unique<host::DisplaySession>(*module_, pc::default_profile(), 0xA55A);
    }
    // Runs the script; returns what it printed, and the error (empty on success).
    std::pair<std::string, std::string> run(const std::string& script) {
        std::ostringstream out;
        ScriptRunner runner(*session_, out, "default");
        std::istringstream in(script);
        // The result of run is not used: an empty error string is what marks success.
        runner.run(in);
        return {out.str(), runner.error()};
    }
    std::optional<host::DisplayModule> module_;
    std::unique_ptr<host::DisplaySession> session_;
};

// Each call with outputs prints one line of name=value pairs; set_colour, set_scale and expect
// print nothing. After set_colour 16, the first get_colour reads 255 and the next one 15.
TEST_F(ScriptRunnerTest, PrintsOutputsAndResults) {
    const auto [out, error] =
        run("open_display 2\n"
            "get_screen_max   # both out pointers\n"
            "set_colour 16\n"
            "get_colour\n"
            "get_colour\n"
            "set_scale 0x3\n"
            "get_scale\n"
            "pixel 0 0\n"
            "expect 639 479 0\n");
    EXPECT_EQ(error, "");
    // The expected segment is read from the session's own table, so the test holds wherever the
    // host buffer lies.
    const std::string segment = std::to_string(session_->table().get_host_buffer().segment);
    EXPECT_EQ(out, "buffer_segment_out=" + segment +
                       " status_out=0\n"
                       "max_x_out=639 max_y_out=479\n"
                       "get_colour=255\n"
                       "get_colour=15\n"
                       "get_scale=3\n"
                       "pixel=0\n");
}

// The escape reaches the driver as a zero-length string: ESC_LITERAL raises literal_text, which
// get_colour reports once.
TEST_F(ScriptRunnerTest, PassesAnEscapeAsAZeroLengthString) {
    const auto [out, error] =
        run("open_display 1\n"
            "draw_string_at esc:FE 0 0 1\n"
            "get_colour\n"
            "get_colour\n");
    EXPECT_EQ(error, "");
    // A substring check, since open_display prints its outputs ahead of these lines.
    EXPECT_NE(out.find("get_colour=255\nget_colour=15\n"), std::string::npos) << out;
}

TEST_F(ScriptRunnerTest, NamesTheLineAndWhatIsWrong) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The vx:, vy: and vd: arguments go through the current view. The view's range and the mapped
    // value are each checked before anything reaches the driver. For example, at set_scale 4,
    // vy:-20000 maps to -80000, outside -32768..32767.
    const Case cases[] = {
        {"open_display 1\n\ndraw_lime 1 2 3 4\n",
         "line 3: unknown operation 'draw_lime' (operations are the driver's slot names)"},
        {"set_window 1 2 3\n",
         "line 1: missing argument win_y_high (usage: set_window win_x_low win_y_low win_x_high win_y_high)"},
        {"move_to 1 2 3\n", "line 1: too many arguments (usage: move_to x y)"},
        {"set_colour 256\n", "line 1: argument colour must be a 8-bit number, not '256' (usage: set_colour colour)"},
        {"move_to 1 70000\n", "line 1: argument y must be a 16-bit number, not '70000' (usage: move_to x y)"},
        {"pixel 1 1\n", "line 1: no display is open: call open_display first"},
        {"open_display 1\nexpect 0 0 3\n", "line 2: expected pixel (0, 0) to be 3, found 0"},
        {"open_display 1\nexpect 640 0 0\n", "line 2: pixel (640, 0) is outside the 640x480 screen"},
        {"draw_string_at esc:F 1 2 3\n",
         "line 1: argument text: an escape is written esc: and two hex digits, like esc:FF (usage: draw_string_at "
         "text x y size)"},
        {"draw_cstring_at 0 esc:FF 1 2 3\n",
         "line 1: argument text: esc:FF is a zero-length counted string; only the string operations take one (usage: "
         "draw_cstring_at limit text x y size)"},
        {"open_display 1\nlabel \"A\" 1 2\n", "line 2: label comes between begin_pixels and end_pixels"},
        {"end_pixels\n", "line 1: end_pixels without begin_pixels"},
        {"open_display 1\nfit_window 0 0 9 9 0 0 50% 105%\n",
         "line 2: '105%' is no screen column or row: write N, -N (from the far edge), P%, P%+N or P%-N within the "
         "640x480 screen"},
        {"open_display 1\nfit_window 0 0 40000 10\n",
         "line 2: fit_window takes four world coordinates from -32768 to 32767"},
        {"open_display 1\nfit_window 0 0 32767 10\n",
         "line 2: fit_window shows at most 32760 units each way at scale 52; use fit_long_window for more"},
        // View values are refused as written, never wrapped to 32 or 16 bits on the way to the driver.
        {"open_display 1\nfit_window 0 0 30000 30000\ndraw_line vx:8589935592 vy:0 vx:8589935592 vy:30000\n",
         "line 3: 'vx:8589935592' does not fit the view's 16-bit coordinates"},
        {"open_display 1\nfit_window 0 0 30000 30000\nmove_to vx:999999999999 vy:0\n",
         "line 3: 'vx:999999999999' does not fit the view's 16-bit coordinates"},
        {"open_display 1\nfit_long_window 0 0 639 479\nmove_to vx:0 vy:-2147483649\n",
         "line 3: 'vy:-2147483649' does not fit the view's 32-bit coordinates"},
        {"open_display 1\nfit_long_window 0 0 639 479\nmove_to vx:2000000000 vy:0\n",
         "line 3: 'vx:2000000000' maps to 2000000000, outside the driver's 16-bit world (-32768 to 32767)"},
        {"open_display 1\nset_scale 4\nmove_to vx:0 vy:-20000\n",
         "line 3: 'vy:-20000' maps to -80000, outside the driver's 16-bit world (-32768 to 32767)"},
        {"open_display 1\nfit_long_window 0 0 639 479\ndraw_oval vx:0 vy:0 vd:40000 vd:1 0\n",
         "line 3: 'vd:40000' maps to 40000, outside the driver's 16-bit world (-32768 to 32767)"},
        {"open_display 1\nfit_long_window 0 0 639 479\nbegin_pixels\nlabel \"A\" 2000000000 0\n",
         "line 4: label at (2000000000, 0) lands at screen (2000000000, 0), outside the driver's 16-bit coordinates"},
        {"open_display 1\nfit_long_window 0 0 639 479\nbegin_pixels\nlabel \"A\" 0 0x100000000\n",
         "line 4: label at (0, 0x100000000) does not fit the view's 32-bit coordinates"},
        {"draw_string_at AB 1 2 3\n",
         "line 1: argument text: text must be written in double quotes, like \"AB\" (usage: draw_string_at text x y "
         "size)"},
    };
    for (const Case& c : cases) {
        // A new session per script, so that a display opened by an earlier case cannot hide a "no
        // display is open" error.
        SetUp();
        EXPECT_EQ(run(c.script).second, c.error) << c.script;
    }
}

// An argument larger than the host's 16 KB for arguments (64 KB and more once wrapped round to 16
// bits) is refused with its line, and nothing past the host's block is written.
TEST_F(ScriptRunnerTest, RefusesArgumentsThatDoNotFitTheHostMemory) {
    // The arena value is kept so it can be compared with the one a fresh session reports once the
    // oversized calls are done.
    const auto arena = session_->machine().arena();
    // Three sizes: exactly the 16 KB limit, 65536 + 4 (which would wrap to 4 in 16 bits) and
    // 200000.
    for (std::size_t bytes : {std::size_t{16 * 1024}, std::size_t{65536 + 4}, std::size_t{200000}}) {
        // Hex pairs: bytes * 2 letters 'A' make `bytes` bytes of 0xAA.
        const std::string bitmap = "\"" + std::string(bytes * 2, 'A') + "\"";
        const auto [out, error] = run("open_display 1\ndraw_bitmap " + bitmap + " 1 1 0 0 7 0 0\n");
        // rfind at 0 tests that the error starts with this text.
        EXPECT_EQ(error.rfind("line 2: host memory for call arguments is full", 0), 0u) << bytes << ": " << error;
        const std::string text = "\"" + std::string(bytes, 'x') + "\"";
        // No display is open here, yet the host-memory refusal is reported, so argument placement
        // is checked first.
        EXPECT_EQ(run("draw_fixed_cstring_at 10 " + text + " 0 0\n").second.rfind("line 1: host memory", 0), 0u);
    }
    SetUp();
    EXPECT_EQ(session_->machine().arena(), arena);
}

// screen_term reads N from the near edge and -N from the far edge (-1 is 639). It also reads P% of
// the size, optionally followed by +N or -N. Results must lie in 0..size-1, so 100% (640) is
// refused while 100%-1 gives 639; 50% of 640 is 320.
TEST(ScriptViews, ScreenTermsCountFromEitherEdgeOrByShare) {
    struct Case {
        const char* text;
        int pixel;  // -1: refused
    };
    const Case cases[] = {
        {"0", 0},       {"639", 639},   {"-1", 639},     {"-640", 0},  {"50%", 320},
        {"50%+2", 322}, {"50%-3", 317}, {"100%-1", 639}, {"640", -1},  {"-641", -1},
        {"101%", -1},   {"50%x", -1},   {"50%+", -1},    {"100%", -1}, {"x", -1},
    };
    for (const Case& c : cases) {
        int pixel = -1;
        // A size of 640, the screen width.
        const bool ok = host::screen_term(c.text, 640, pixel);
        EXPECT_EQ(ok, c.pixel >= 0) << c.text;
        if (ok) {
            EXPECT_EQ(pixel, c.pixel) << c.text;
        }
    }
}

// Centring: (440 - 334) / 2 = 53, so unit 0 lands on column 153, and (380 - 167) / 2 rounds down
// to 106, so row 156. Unit 999 is 333 pixels on (column 486) and unit 499 is 166 rows on (row
// 322). Each corner is checked along with its outer neighbour. The clear spans the whole 16-bit
// world, so every other pixel is 0.
TEST_F(ScriptRunnerTest, FitsAWorldIntoAnAreaCentredAtTheSmallestWholeScale) {
    // Area 100..539 x 50..429 (440 x 380): 1000 x 500 units need scale 3, shown as 334 x 167 pixels.
    const auto [out, error] =
        run("open_display 2\n"
            "fit_window 0 0 999 499 100 50 -101 -51\n"
            "get_scale\n"
            "clear_block -32768 -32768 32767 32767\n"
            "set_colour 15\n"
            "fill_block 0 0 0 0\n"
            "fill_block 999 499 999 499\n"
            "expect 153 156 15\n"
            "expect 152 156 0\n"
            "expect 486 322 15\n"
            "expect 487 322 0\n");
    EXPECT_EQ(error, "");
    EXPECT_NE(out.find("get_scale=3\n"), std::string::npos) << out;
}

TEST_F(ScriptRunnerTest, LongViewsLabelsAndViewArgumentsLandOnTheSamePixels) {
    // 100,000 x 60,000 units on 640 x 480: 157 units a pixel, rounded to the nearest; shown 638 x 383
    // pixels from (1, 48). The 16-bit window is those pixels, so vx:/vy:/vd: arguments are pixels.
    const auto [out, error] =
        run("open_display 2\n"
            "screen_window\n"
            "clear_block 0 0 639 479\n"
            "fit_long_window 0 0 99999 59999\n"
            "set_colour 14\n"
            "draw_long_trace 15700 31400 15700 31400 0 0\n"
            "expect 101 248 14\n"
            "set_colour 10\n"
            "draw_oval vx:47100 vy:31400 vd:1570 vd:1570 1\n"
            "expect 301 238 10\n"
            "expect 301 237 0\n"
            "begin_pixels\n"
            "set_colour 12\n"
            "label \"A\" 47100 15700 right\n"
            "end_pixels\n"
            // The glyph's top row (0x38) in the cell that ends at the point: columns 2 to 4, 7 rows up.
            "expect 295 141 12\n"
            "expect 293 141 0\n"
            "get_scale\n");
    // Trace: 15700 and 31400 units are 100 and 200 pixels, so the trace lands at (1 + 100, 48 +
    // 200) = (101, 248). The oval's vd:1570 is 10 pixels, so its top sits at row 248 - 10 = 238 in
    // column 301, with row 237 left black. The label's point is at row 48 + 100 = 148, and 7 rows
    // up is 141. Scale 1 because the 16-bit window is in pixels.
    EXPECT_EQ(error, "");
    EXPECT_NE(out.find("get_scale=1\n"), std::string::npos) << out;
}

// fit_window puts 6400 x 4800 units on 640 x 480 pixels, 10 units a pixel. push_state saves that
// view before screen_window replaces it, and pop_state brings it back.
TEST_F(ScriptRunnerTest, FollowsTheTransformThroughTheStateStack) {
    std::ostringstream out;
    ScriptRunner runner(*session_, out, "default");
    std::istringstream in(
        "open_display 2\n"
        "fit_window 0 0 6399 4799\n"
        "push_state\n"
        "screen_window\n"
        "pop_state\n");
    ASSERT_TRUE(runner.run(in)) << runner.error();
    long long wx = 0, wy = 0;
    // Pixel (639, 479) maps to world (6390, 4790) only if the fitted transform was restored, not
    // the screen one.
    runner.transform().to_world(639, 479, wx, wy);
    EXPECT_EQ(wx, 6390);
    EXPECT_EQ(wy, 4790);
}

// The program as a user runs it.
class VesahostProgram : public ::testing::Test {
protected:
    // vesahost is looked up beside the test binary through /proc/self/exe.
    static std::string program() {
        return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vesahost").string();
    }
    // Standard error is merged into the captured text. The result is the exit code, or -1 when the
    // program did not exit normally.
    static int run(const std::string& arguments, std::string* output = nullptr) {
        FILE* pipe = popen((program() + " " + arguments + " 2>&1").c_str(), "r");
        std::string text;
        char buffer[4096];
        // Reads until fread returns 0, so the text holds everything printed up to the exit.
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
        const int status = pclose(pipe);
        if (output) *output = text;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// With only --png, the program draws its own screen; a PNG over 100 bytes shows that something was
// written. The driver's banner must appear in the output.
TEST_F(VesahostProgram, RunsTheDemoAndSavesItsScreen) {
    const auto png = std::filesystem::temp_directory_path() / "vesahost_demo_test.png";
    std::string out;
    EXPECT_EQ(run("--png " + png.string(), &out), 0) << out;
    EXPECT_NE(out.find("Quillmore's Tarvo 386+ VESA VBE 1.2+ Driver"), std::string::npos);
    EXPECT_GT(std::filesystem::file_size(png), 100u);
    std::filesystem::remove(png);
}

// Exit code 2 means the command line or the script file was refused; 1 means a script ran and
// failed.
TEST_F(VesahostProgram, ReportsFailuresWithExitCodes) {
    std::string out;
    EXPECT_EQ(run("--mode 640x400", &out), 2);
    EXPECT_NE(out.find("unknown mode 640x400"), std::string::npos);
    EXPECT_EQ(run("--card nonsense", &out), 2);
    EXPECT_EQ(run("/nonexistent/script.txt", &out), 2);
    EXPECT_NE(out.find("cannot read the script"), std::string::npos);

    const auto script = std::filesystem::temp_directory_path() / "vesahost_bad_script.txt";
    // The temporary stream is closed at the end of the statement, so the script is complete on
    // disk before it runs.
    std::ofstream(script) << "open_display 1\nexpect 0 0 9\n";
    EXPECT_EQ(run(script.string(), &out), 1);
    EXPECT_NE(out.find("line 2: expected pixel (0, 0) to be 9, found 0"), std::string::npos);
    std::filesystem::remove(script);

    // With no VBE card, the run still exits 0: the driver's message (with \r\n line ends) and
    // status_out=255 are printed as results.
    EXPECT_EQ(run("--card no-vbe --magic 0xA55A", &out), 0);
    EXPECT_NE(out.find("No VBE detected!\r\nbuffer_segment_out=0 status_out=255"), std::string::npos) << out;
}

// Nothing that failed passes as done: a PNG onto a full disk, a script that is a directory or
// that never ends.
TEST_F(VesahostProgram, FailuresToWriteOrReadAreReportedWithExitCodes) {
    std::string out;
    // Every write to /dev/full fails with "No space left on device"; the run must exit 1 and must
    // not print "screen saved".
    EXPECT_EQ(run("--png /dev/full", &out), 1);
    EXPECT_NE(out.find("cannot write /dev/full: No space left on device"), std::string::npos) << out;
    EXPECT_EQ(out.find("screen saved"), std::string::npos) << out;

    const auto script = std::filesystem::temp_directory_path() / "vesahost_png_script.txt";
    std::ofstream(script) << "open_display 1\npng /dev/full\n";
    EXPECT_EQ(run(script.string(), &out), 1);
    EXPECT_NE(out.find("line 2: cannot write /dev/full"), std::string::npos) << out;
    std::filesystem::remove(script);

    // A directory passed as the script is refused with exit code 2 and the system's reason.
    EXPECT_EQ(run(std::filesystem::temp_directory_path().string(), &out), 2);
    EXPECT_NE(
        out.find("cannot read the script " + std::filesystem::temp_directory_path().string() + ": Is a directory"),
        std::string::npos)
        << out;
    // /dev/zero never ends, so reading stops past 16 MB with exit code 2. The same holds for "-",
    // which reads standard input, here fed from /dev/zero.
    EXPECT_EQ(run("/dev/zero", &out), 2);
    EXPECT_NE(out.find("longer than 16 MB"), std::string::npos) << out;
    EXPECT_EQ(run("- < /dev/zero", &out), 2);
}

// Files for the DOS host and the printed results are output too: losing them is a failure.
TEST_F(VesahostProgram, ReportsLostCallListsDumpsAndResults) {
    std::string out;
    // The call list and the dump are output files, so a failed write to either ends the run with
    // exit code 1.
    EXPECT_EQ(run("--magic 0xA55A --emit-calls /dev/full", &out), 1);
    EXPECT_NE(out.find("cannot write the call list /dev/full: No space left on device"), std::string::npos) << out;
    EXPECT_EQ(run("--magic 0xA55A --dump /dev/full", &out), 1);
    EXPECT_NE(out.find("cannot write the screen dump /dev/full: No space left on device"), std::string::npos) << out;

    const auto dir = std::filesystem::temp_directory_path();
    const auto script = dir / "vesahost_closing_script.txt", dump = dir / "vesahost_closing.dump";
    // Removed first, so that the existence check below proves this run made no dump.
    std::filesystem::remove(dump);
    std::ofstream(script) << "open_display 1\nclose_display\n";
    // The display was closed before the script ended, so there is no screen to dump, and the run
    // exits 1.
    EXPECT_EQ(run("--dump " + dump.string() + " " + script.string(), &out), 1);
    EXPECT_NE(out.find("the script closed its display before its end, so there is no screen to dump"),
              std::string::npos)
        << out;
    EXPECT_FALSE(std::filesystem::exists(dump));
    std::filesystem::remove(script);

    const auto errors = dir / "vesahost_full_stdout.txt";
    for (const char* arguments : {"--magic 0xA55A", "--list-cards"}) {
        // std::system rather than run, because standard output must go to /dev/full while standard
        // error is kept in a file to be read back.
        const int status = std::system((program() + " " + arguments + " >/dev/full 2>" + errors.string()).c_str());
        EXPECT_EQ(WEXITSTATUS(status), 1) << arguments;
        std::ifstream in(errors);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_NE(text.find("cannot write the results to standard output: No space left on device"), std::string::npos)
            << text;
    }
    std::filesystem::remove(errors);
}

}  // namespace
