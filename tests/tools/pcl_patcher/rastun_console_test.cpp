// Golden transcripts of RASTUN's console: the exact bytes on a pipe, and the screen a terminal
// shows at the end (colours as tags, see tests/tools/runtime/screen.h).

#include "tests/tools/pcl_patcher/rastun_fixture.h"
#include "tests/tools/runtime/screen.h"

#include <gtest/gtest.h>

namespace rastun_test {
namespace {

// Compares with a golden file; RASTUN_WRITE_GOLDEN=1 in the environment rewrites the goldens instead
// (look at the difference before committing it).
void expect_golden(const std::string& shown, const std::string& name) {
    const fs::path path = fs::path(GOLDEN_DIR) / name;
    const char* rewrite = std::getenv("RASTUN_WRITE_GOLDEN");
    if (rewrite != nullptr && std::string(rewrite) == "1") std::ofstream(path, std::ios::binary) << shown;
    EXPECT_EQ(shown, read_file(path)) << name;
}

// A short ledger print: reset, resolution, start, three rows (the last one blank), end, form feed.
std::string small_print() {
    return "\x1b"
           "E\x1b*t300R\x1b*r1A" +
           row(bytes({0x00, 0xF0, 0x0F})) + row(bytes({0x01, 0x00, 0x00})) + row(bytes({0x00, 0x00, 0x00})) +
           "\x1b*rB\x0c";
}

test_support::ChildOptions on_terminal() {
    test_support::ChildOptions options;
    options.terminal = true;
    options.unset = {"NO_COLOR"};
    return options;
}

TEST_F(RastunRun, GoldenTranscripts) {
    write_file("small.prn", small_print());
    write_file("empty.prn", "");
    struct Case {
        std::vector<std::string> arguments;
        bool terminal;
        const char* golden;
    };
    const Case cases[] = {
        {{"small.prn"}, false, "small_pipe.txt"},        {{"small.prn"}, true, "small_terminal.txt"},
        {{"empty.prn"}, true, "empty_terminal.txt"},     {{}, true, "usage_terminal.txt"},
        {{"small.pcl"}, true, "same_file_terminal.txt"},
    };
    for (const Case& c : cases) {
        const auto result = run(c.arguments, c.terminal ? on_terminal() : test_support::ChildOptions{});
        const std::string shown = c.terminal ? test_support::render_screen(result.out) : result.out;
        expect_golden(shown, c.golden);
    }
    EXPECT_EQ(output("small.pcl"),
              "\x1b"
              "E" +
                  small_print().substr(0, 12 + 22));
}

}  // namespace
}  // namespace rastun_test
