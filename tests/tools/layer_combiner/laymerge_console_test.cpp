// What LAYMERGE says and how it ends: usage, refusals, run-time errors, colours on a terminal.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/tools/layer_combiner/laymerge_fixture.h"
#include "tests/tools/runtime/screen.h"
#include "tools/layer_combiner/laymerge.h"
#include "tools/runtime/hosted/disk_space.h"

namespace laymerge::test {
namespace {

using LaymergeConsole = LaymergeRun;

const std::string USAGE =
    "\n"
    "Use like as LAYMERGE <SOL.BMP> <CMP.BMP> <SIL.BMP> <DRI.bmp> [/p]\n"
    "Must be 4 monochrome uncompressed BMP input files with the same size\n"
    "With optional switch /p output palette is optimized for printing,\n"
    "output file name is 3C_PRN.BMP\n"
    "Default, without switch, colors optimized for display,\n"
    "and output file name is 3C_MON.BMP\n"
    "Only for especially usage, not compatible with all BMP formats, no warranty.\n"
    "Press any key...\n";

bool is_place(const std::string& text) {
    if (text.size() != 9 || text[4] != ':') return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != 4 && std::string("0123456789ABCDEF").find(text[i]) == std::string::npos) return false;
    return true;
}

// "Runtime error NNN at SSSS:OOOO." with CR LF, after what came before it.
::testing::AssertionResult ends_with_run_time_error(const std::string& out, const std::string& number) {
    const std::string start = "Runtime error " + number + " at ";
    const std::string end = ".\r\n";
    const std::size_t report_size = start.size() + 9 + end.size();
    if (out.size() >= report_size) {
        const std::string report = out.substr(out.size() - report_size);
        if (report.compare(0, start.size(), start) == 0 && is_place(report.substr(start.size(), 9)) &&
            report.compare(report.size() - end.size(), end.size(), end) == 0)
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no run-time error " << number << " at the end of: " << out;
}

TEST_F(LaymergeConsole, FewerThanFourArgumentsShowTheUsageAndWaitForAKey) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"sol.bmp", "cmp.bmp", "sil.bmp"}}) {
        const auto result = laymerge(arguments, "k");
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.out, CREDITS + USAGE);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(LaymergeConsole, OnlyTheFirstInputMustStartWithBM) {
    auto not_bmp = MonochromeBmp(100, 50).file_bytes();
    not_bmp[0] = 'X';
    save_layers(MonochromeBmp(100, 50));
    save("sol.bmp", not_bmp);
    const auto refused = laymerge(FOUR_LAYERS);
    EXPECT_EQ(refused.exit_code, EXIT_INPUT_REFUSED);
    EXPECT_EQ(refused.out, CREDITS + "File is not a BMP file. Press any key...\n");
    EXPECT_FALSE(exists("3c_mon.bmp"));

    // The first input is examined alone, before the others are opened.
    const auto before_others = laymerge({"sol.bmp", "none.bmp", "none.bmp", "none.bmp"});
    EXPECT_EQ(before_others.exit_code, EXIT_INPUT_REFUSED);
    EXPECT_EQ(before_others.out, CREDITS + "File is not a BMP file. Press any key...\n");

    save_layers(MonochromeBmp(100, 50));
    save("dri.bmp", not_bmp);
    const auto accepted = laymerge(FOUR_LAYERS);
    EXPECT_EQ(accepted.exit_code, 0);
    EXPECT_EQ(accepted.out, CREDITS + "*");
}

// Pixel data said to start past the end of the first input is refused as not a BMP; data that
// starts right at the end is a picture of no rows.
TEST_F(LaymergeConsole, PixelDataPastTheEndOfTheFirstInputIsNotABmp) {
    const MonochromeBmp bmp(100, 50);
    const std::uint32_t size = static_cast<std::uint32_t>(bmp.file_bytes().size());
    auto with_data_offset = [&](std::uint32_t offset) {
        auto bytes = bmp.file_bytes();
        for (int i = 0; i < 4; ++i) bytes[10 + i] = static_cast<std::uint8_t>(offset >> (8 * i));
        return bytes;
    };
    for (std::uint32_t offset : {size + 1, 0xFFFFFFF0u}) {
        save_layers(bmp);
        save("sol.bmp", with_data_offset(offset));
        const auto refused = laymerge(FOUR_LAYERS);
        EXPECT_EQ(refused.exit_code, EXIT_INPUT_REFUSED) << offset;
        EXPECT_EQ(refused.out, CREDITS + "File is not a BMP file. Press any key...\n") << offset;
        EXPECT_FALSE(exists("3c_mon.bmp")) << offset;
    }
    save("sol.bmp", with_data_offset(size));
    const auto accepted = laymerge(FOUR_LAYERS);
    EXPECT_EQ(accepted.exit_code, 0);
    EXPECT_EQ(contents("3c_mon.bmp").size(), 1078u);
}

// Every pattern of two sizes among the four inputs (solder, component, silk, drill; '-' the
// picture as written, '+' one byte longer): each input differing alone, and each split into two
// pairs, which passes any chain of comparisons that never links the two pairs.
TEST_F(LaymergeConsole, InputsOfDifferentSizesAreRefusedInEveryPattern) {
    const auto bytes = MonochromeBmp(100, 50).file_bytes();
    auto longer = bytes;
    longer.push_back(0);
    for (const std::string pattern : {"+---", "-+--", "--+-", "---+", "--++", "-+-+", "-++-"}) {
        for (std::size_t layer = 0; layer < FOUR_LAYERS.size(); ++layer) {
            save(FOUR_LAYERS[layer], pattern[layer] == '+' ? longer : bytes);
        }
        const auto result = laymerge(FOUR_LAYERS);
        EXPECT_EQ(result.exit_code, EXIT_INPUT_REFUSED) << pattern;
        EXPECT_EQ(result.out, CREDITS + "!!! Error !!! Input files has different size !!!\nPress any key.\n")
            << pattern;
        EXPECT_FALSE(exists("3c_mon.bmp")) << pattern;
    }
}

TEST_F(LaymergeConsole, AnOutputThatIsAnInputIsRefusedAndTheInputKept) {
    save_layers(MonochromeBmp(100, 50, 0x5A));
    save("3c_prn.bmp", MonochromeBmp(100, 50, 0x5A));
    const auto before = contents("3c_prn.bmp");
    const auto result = laymerge({"sol.bmp", "cmp.bmp", "3c_prn.bmp", "dri.bmp", "/p"});
    EXPECT_EQ(result.exit_code, EXIT_INPUT_REFUSED);
    EXPECT_EQ(
        result.out,
        CREDITS +
            "!!! Error !!! The output file would overwrite an input file; rename that input or run elsewhere !!!\n"
            "Press any key.\n");
    EXPECT_EQ(contents("3c_prn.bmp"), before);
}

// A missing file, a missing directory, a read-only input and a short first input each end the run
// with their run-time error before any output exists.
TEST_F(LaymergeConsole, FileErrorsEndTheRunWithTheirNumberBeforeAnyOutput) {
    struct Case {
        std::string name;
        std::vector<std::string> arguments;
        std::string number;
    };
    save_layers(MonochromeBmp(100, 50));
    save("short.bmp", std::vector<std::uint8_t>{'B', 'M', 0, 0});
    save("locked.bmp", MonochromeBmp(100, 50));
    ::chmod(path("locked.bmp").c_str(), 0444);
    const Case cases[] = {
        {"first missing", {"none.bmp", "cmp.bmp", "sil.bmp", "dri.bmp"}, "002"},
        {"third missing", {"sol.bmp", "cmp.bmp", "none.bmp", "dri.bmp"}, "002"},
        {"directory missing", {"sol.bmp", "cmp.bmp", "sil.bmp", "nodir/dri.bmp"}, "003"},
        {"read-only", {"sol.bmp", "locked.bmp", "sil.bmp", "dri.bmp"}, "005"},
        {"first shorter than a header", {"short.bmp", "cmp.bmp", "sil.bmp", "dri.bmp"}, "100"},
    };
    for (const Case& c : cases) {
        const auto result = laymerge(c.arguments);
        EXPECT_EQ(result.exit_code, std::stoi(c.number)) << c.name;
        EXPECT_TRUE(ends_with_run_time_error(result.out, c.number)) << c.name;
        EXPECT_EQ(result.out.substr(0, CREDITS.size()), CREDITS) << c.name;
        EXPECT_FALSE(exists("3c_mon.bmp")) << c.name;
    }
}

// Started with standard error closed, the first layer would be opened on descriptor 2 and the
// error line for the missing fourth file written over its first bytes.
TEST_F(LaymergeConsole, ClosedStandardDescriptorsNeverLetMessagesIntoAnInput) {
    save_layers(MonochromeBmp(100, 50));
    const auto first = contents("sol.bmp");
    for (const std::vector<int>& closed : {std::vector<int>{2}, std::vector<int>{1, 2}}) {
        test_support::ChildOptions options;
        options.directory = dir_;
        options.closed = closed;
        const auto result =
            test_support::run_program(LAYMERGE_EXE, {"sol.bmp", "cmp.bmp", "sil.bmp", "none.bmp"}, options);
        EXPECT_EQ(result.exit_code, 2) << closed.size();
        EXPECT_EQ(contents("sol.bmp"), first) << closed.size();
    }
}

TEST_F(LaymergeConsole, OutputThatCannotBeCreatedIsError005) {
    save_layers(MonochromeBmp(100, 50));
    std::filesystem::create_directory(path("3c_mon.bmp"));
    const auto result = laymerge(FOUR_LAYERS);
    EXPECT_EQ(result.exit_code, 5);
    EXPECT_TRUE(ends_with_run_time_error(result.out, "005"));
}

// A full disk ends the run with 101 and leaves on disk every byte that fitted, as writing one byte
// at a time would.
TEST_F(LaymergeConsole, AFullDiskLeavesThePartlyWrittenOutputAndEndsWith101) {
    save_layers(MonochromeBmp(100, 50, 0x3C));
    ASSERT_EQ(laymerge(FOUR_LAYERS).exit_code, 0);
    const auto complete = contents("3c_mon.bmp");
    for (const std::uint64_t room : {std::uint64_t{40}, std::uint64_t{1078}, std::uint64_t{5000}}) {
        test_support::ChildOptions options;
        options.directory = dir_;
        const auto result = test_support::run_child(
            [room]() -> int {
                rt::hosted::limit_disk_space(room);
                const char* argv[] = {"LAYMERGE", "sol.bmp", "cmp.bmp", "sil.bmp", "dri.bmp", nullptr};
                run_laymerge(5, argv);
            },
            options);
        EXPECT_EQ(result.exit_code, 101) << room;
        EXPECT_EQ(result.out.substr(0, CREDITS.size() + 14), CREDITS + "Runtime error ") << room;  // no "*"
        EXPECT_TRUE(ends_with_run_time_error(result.out, "101")) << room;
        const auto partial = contents("3c_mon.bmp");
        ASSERT_EQ(partial.size(), room);
        EXPECT_TRUE(std::equal(partial.begin(), partial.end(), complete.begin())) << room;
    }
}

// Every refusal and the usage text wait for exactly one key; a conversion and a run-time error
// wait for none. The keys come from a file that the child reads as its standard input, so the
// file's shared position tells how many it took.
TEST_F(LaymergeConsole, RefusalsWaitForOneKeyAndNothingElseWaits) {
    struct Case {
        std::string name;
        std::vector<std::string> arguments;
        off_t keys_taken;
    };
    save_layers(MonochromeBmp(100, 50));
    auto not_bmp = MonochromeBmp(100, 50).file_bytes();
    not_bmp[0] = 'X';
    save("bad.bmp", not_bmp);
    save("big.bmp", std::vector<std::uint8_t>(900, 'B'));
    save("keys", std::vector<std::uint8_t>(8, 'k'));
    const Case cases[] = {
        {"usage", {"sol.bmp", "cmp.bmp", "sil.bmp"}, 1},
        {"not a BMP", {"bad.bmp", "cmp.bmp", "sil.bmp", "dri.bmp"}, 1},
        {"different sizes", {"sol.bmp", "cmp.bmp", "sil.bmp", "big.bmp"}, 1},
        {"output is an input", {"sol.bmp", "cmp.bmp", "sil.bmp", "3c_prn.bmp", "/p"}, 1},
        {"conversion", {"sol.bmp", "cmp.bmp", "sil.bmp", "dri.bmp"}, 0},
        {"run-time error", {"sol.bmp", "cmp.bmp", "none.bmp", "dri.bmp"}, 0},
    };
    save("3c_prn.bmp", MonochromeBmp(100, 50));
    for (const Case& c : cases) {
        const int keys = ::open(path("keys").c_str(), O_RDONLY);
        ASSERT_GE(keys, 0);
        std::vector<const char*> argv = {"LAYMERGE"};
        for (const std::string& argument : c.arguments) argv.push_back(argument.c_str());
        argv.push_back(nullptr);
        test_support::ChildOptions options;
        options.directory = dir_;
        test_support::run_child(
            [&]() -> int {
                ::dup2(keys, STDIN_FILENO);
                run_laymerge(static_cast<int>(argv.size() - 1), argv.data());
            },
            options);
        EXPECT_EQ(::lseek(keys, 0, SEEK_CUR), c.keys_taken) << c.name;
        ::close(keys);
    }
}

TEST_F(LaymergeConsole, ColoursOnATerminal) {
    save_layers(MonochromeBmp(100, 50));
    auto not_bmp = MonochromeBmp(100, 50).file_bytes();
    not_bmp[1] = 'X';
    save("bad.bmp", not_bmp);
    save("big.bmp", std::vector<std::uint8_t>(900, 'B'));
    test_support::ChildOptions options;
    options.terminal = true;
    options.terminal_echo = false;
    options.input = "k";
    options.directory = dir_;
    options.unset = {"NO_COLOR"};
    const std::string credits =
        "Convert 4 monochrome BMP files to color assemble drawing. \n"
        "Produced by {14 on 4}Layerworks Software{} 12.03.1999, Espoo\n"
        "Homepage : {10}http://layerworks.example/ ftp://ftp.layerworks.example/\n";

    auto run = [&](std::vector<std::string> arguments) {
        return test_support::render_screen(test_support::run_program(LAYMERGE_EXE, arguments, options).out);
    };
    EXPECT_EQ(run(FOUR_LAYERS), credits + "*\n");
    EXPECT_EQ(run({"bad.bmp", "cmp.bmp", "sil.bmp", "dri.bmp"}),
              credits + "{15}File is not a BMP file. Press any key...\n");
    EXPECT_EQ(run({"sol.bmp", "cmp.bmp", "sil.bmp", "big.bmp"}),
              credits + "{12}!!! Error !!! Input files has different size !!!\nPress any key.\n");
}

}  // namespace
}  // namespace laymerge::test
