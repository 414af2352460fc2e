// RASTUN as a user runs it: texts, output files, exit codes, run-time errors.

#include "tests/tools/pcl_patcher/rastun_fixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace rastun_test {
namespace {

// These are the credits every run writes first; each expected standard output below begins with
// them.
constexpr char CREDITS[] =
    "Produced by Tarvo Support Suite, December 2026, Tampere\n"
    "Homepage : http://tarvo-suite.example.org  http://example.org/tarvo\n";
// This line is printed when zero rows are counted. The run then exits with code 1 and leaves no
// output file.
constexpr char REFUSAL[] = "I understand only 300DPI Tarvo HP Printer or WIN95/98 HP LaserJet Series II !!!";

// What a run on a pipe says between the credits and the end, for `rows` rows and a copy that ends
// at `last_data_end`.
std::string transcript(int rows, long last_data_end) {
    // The lambda right-aligns a number in six columns and keeps wider numbers whole: 9 becomes
    // five spaces and 9, while 1234567 stays seven characters.
    auto right6 = [](long n) {
        std::string text = std::to_string(n);
        return std::string(text.size() < 6 ? 6 - text.size() : 0, ' ') + text;
    };
    // A zero count is shown unpadded as "0"; any other count takes six columns, so 5 rows give "
    // 5 strings.".
    std::string text = std::string(CREDITS) + "\nAnalyze ...\n" + (rows == 0 ? "0" : right6(rows)) + " strings.\n";
    if (rows == 0)
        text += std::string(REFUSAL) + "\n";
    else
        text += "Write...\n" + (last_data_end > 0 ? right6(last_data_end - 1) : std::string());
    return text + "\n\nO'k.\n";
}

// A run with no argument writes nothing to standard error and must not even create an empty file:
// `work` has to stay empty.
TEST_F(RastunRun, NoArgumentWritesCreditsAndUsageOnly) {
    const auto result = run({});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, std::string(CREDITS) +
                              "Tarvo PCL or WIN95/98 HP LaserJet Series II file to Alchemy patch & optimizer \n"
                              "\n"
                              "Usage: RASTUN.EXE _input_file_\n"
                              "Output file be with the same name and *.PCL extension.\n");
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(fs::is_empty(work));
}

TEST_F(RastunRun, InputWithoutRowsIsRefusedWithoutOutput) {
    // The three inputs hold no row: an empty file; headers whose counts have only one or two
    // digits; and a header cut short by an escape, which keeps the three-digit header behind it
    // from counting.
    for (const std::string& input : {std::string(),
                                     std::string("\x1b"
                                                 "E\x1b*b5W\x1b*b12W\x0c"),
                                     std::string("\x1b*b\x1b*b001W")}) {
        write_file("plot.prn", input);
        const auto result = run({"plot.prn"});
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.out, transcript(0, 0));
        EXPECT_FALSE(exists("plot.pcl"));
    }
}

// Rows counted and where the copy ends, for the conversion of the count and the blank rows.
TEST_F(RastunRun, CountsRowsAndCutsAfterTheLastInkedRow) {
    const std::string inked = row(bytes({0x00, 0x80, 0x00}));  // a 0 inside does not blank a row
    const std::string blank = row(std::string(3, '\0'));
    struct Case {
        const char* what;
        std::string input;
        int rows;
        size_t kept;  // bytes of the input in the output
    };
    // Each `kept` value is a byte sum. The page keeps 12 bytes of setup and stops after the second
    // inked row, dropping the trailing blank rows and the end sequence. The hex case keeps a
    // 7-byte header plus the 31 data bytes that $1F names, and drops "tail". The negative count
    // keeps its header, the two bytes behind it (which are not data) and the 8 bytes of the inked
    // row.
    const Case cases[] = {
        {"ljledger page", "\x1b*t300R\x1b*r1A" + inked + blank + inked + blank + blank + "\x1b*rB\x0c", 5,
         12 + 2 * inked.size() + blank.size()},
        {"all rows blank",
         "\x1b"
         "E" +
             blank + blank + "\x1b*rB",
         2, 0},
        {"space count", "\x1b*b  2W\x01\x02rest", 1, 9},
        {"plus count", "\x1b*b+12W" + std::string(11, '\0') + "\x01", 1, 19},
        {"hex count $1F", "\x1b*b$1FW" + std::string(30, '\0') + "\x05" + "tail", 1, 7 + 31},
        {"negative count reads no data", "\x1b*b-12W\x01\x01" + row("\x02"), 2, 7 + 2 + 8},
        {"000 counts a row without data", "\x1b*b000W" + inked, 2, 7 + inked.size()},
        {"one and two digits are not rows", "\x1b*b5W\x01\x1b*b12W\x01\x01" + blank, 1, 0},
        {"escape inside a failed header is consumed", "\x1b*\x1b*b001W\x07", 0, 0},
        {"data bytes are never headers", row("\x1b*b001W") + "\x1b*b001W" + std::string(1, '\0'), 2, 14},
        {"row at the very end", "xy" + row("\x01"), 1, 10},
    };
    for (const Case& c : cases) {
        write_file("in.prn", c.input);
        // The old output is removed first, so a file left by the previous case cannot pass the
        // checks of a refused case.
        fs::remove(work / "in.pcl");
        const auto result = run({"in.prn"});
        // The exit code is 1 only when no row was found; a page whose rows are all blank still
        // succeeds, with an output holding only the reset.
        EXPECT_EQ(result.exit_code, c.rows > 0 ? 0 : 1) << c.what;
        EXPECT_EQ(result.out, transcript(c.rows, static_cast<long>(c.kept))) << c.what;
        if (c.rows > 0) {
            // The output is a reset followed by the input's first `kept` bytes, so everything
            // after the last inked row is cut, not only the blank rows.
            EXPECT_EQ(output("in.pcl"),
                      "\x1b"
                      "E" +
                          c.input.substr(0, c.kept))
                << c.what;
        } else {
            EXPECT_FALSE(exists("in.pcl")) << c.what;
        }
    }
}

TEST_F(RastunRun, OutputLandsInTheCurrentDirectoryUnderTheNamePart) {
    const std::string page = row("\x01");
    struct Case {
        std::string input;  // below root/in
        std::string output;
    };
    // The output name is the last path part, with both slash and backslash taken as separators. It
    // is cut at its first dot and to eight characters, then given a lower-case .pcl. A dot in a
    // directory name, as in "sub.dir", does not count.
    const Case cases[] = {
        {"C:\\DIR\\PLOT.PRN", "PLOT.pcl"},
        {"A.B.C", "A.pcl"},
        {"averylongname.prn", "averylon.pcl"},
        {"sub.dir/board", "board.pcl"},
    };
    for (const Case& c : cases) {
        const std::string path = write_file((root / "in" / c.input).string(), page);
        // Every argument after the first is ignored.
        const auto result = run({path, "ignored", "arguments"});
        EXPECT_EQ(result.exit_code, 0) << c.input;
        EXPECT_EQ(output(c.output),
                  "\x1b"
                  "E" +
                      page)
            << c.input;
        // Nothing may be written beside the input; the output is looked for, and removed, under
        // `work` only.
        EXPECT_FALSE(fs::exists(fs::path(path).parent_path() / c.output)) << c.input;
        // The output is removed so that each case starts with no .pcl in `work`.
        fs::remove(work / c.output);
    }
}

TEST_F(RastunRun, RefusesAnOutputThatIsTheInputItself) {
    const std::string input =
        "\x1b"
        "E" +
        row("\x01") + "\x1b*rB\x0c";
    write_file("plot.pcl", input);
    // The hard link gives plot.pcl a second name in another directory, which the last part of this
    // test uses.
    fs::create_hard_link(work / "plot.pcl", root / "linked.prn");
    fs::create_directories(root / "in");
    fs::create_symlink(work / "plot.pcl", root / "in" / "plot.pcl");
    // The same file is named four ways: relative, with ./, absolute, and through a symbolic link
    // in another directory. Each name leads to the output plot.pcl in `work`, which is the input
    // itself.
    for (const std::string& argument : {std::string("plot.pcl"), std::string("./plot.pcl"),
                                        (work / "plot.pcl").string(), (root / "in" / "plot.pcl").string()}) {
        const auto result = run({argument});
        EXPECT_EQ(result.exit_code, 1) << argument;
        // The refusal comes right after the credits, before any analysis, and it names the derived
        // output rather than the argument.
        EXPECT_EQ(result.out, std::string(CREDITS) +
                                  "The output file plot.pcl would overwrite the input file itself.\n"
                                  "Nothing was written. Run RASTUN from another directory or rename the input file.\n")
            << argument;
        // The input must stay byte for byte as it was.
        EXPECT_EQ(output("plot.pcl"), input) << argument;
    }
    // A hard link to the input under the output's name is the input too.
    fs::create_hard_link(root / "linked.prn", work / "linked.pcl");
    // Now root/linked.prn, work/linked.pcl and work/plot.pcl all share one file, so the output
    // derived from linked.prn is the input under another name.
    const auto linked = run({(root / "linked.prn").string()});
    EXPECT_EQ(linked.exit_code, 1);
    // The file is checked through plot.pcl, which shares the same data, so any truncation would
    // show here.
    EXPECT_EQ(output("plot.pcl"), input);
}

// "Runtime error NNN at SSSS:OOOO." with CR LF after the texts written so far.
void expect_run_time_error(const test_support::ChildResult& result, int number, const std::string& before) {
    EXPECT_EQ(result.exit_code, number);
    char head[32];
    // For example, the number 5 gives "Runtime error 005 at ".
    std::snprintf(head, sizeof head, "Runtime error %03d at ", number);
    // ASSERT ends the helper when the output is shorter than the expected prefix, so
    // substr(before.size()) below cannot throw.
    ASSERT_GE(result.out.size(), before.size());
    EXPECT_EQ(result.out.substr(0, before.size()), before);
    // The place: two groups of four upper-case hexadecimal digits.
    const std::string report = result.out.substr(before.size());
    std::string shape = report;
    // Masking starts after the head, so the error number's digits are left alone. Each upper-case
    // hex digit becomes 'h'; lower-case a to f stay as they are and so fail the comparison.
    for (size_t i = std::strlen(head); i < shape.size(); ++i) {
        if (std::isxdigit(static_cast<unsigned char>(shape[i])) && !std::islower(static_cast<unsigned char>(shape[i])))
            shape[i] = 'h';
    }
    // The report must end the output: one place, a full stop and CR LF, with nothing after them.
    EXPECT_EQ(shape, std::string(head) + "hhhh:hhhh.\r\n") << report;
    // Something must also reach standard error, whatever its wording.
    EXPECT_FALSE(result.err.empty());
}

TEST_F(RastunRun, InputEndingInsideASequenceIsRunTimeError100) {
    const std::string analyze = std::string(CREDITS) + "\nAnalyze ...\n";
    struct Case {
        const char* what;
        std::string input;
        std::string counter;
    };
    // The counter text is what the run had shown when the input ended: "0" while no row is
    // complete, and a six-column count once one is. A header whose data runs out is not counted.
    const Case cases[] = {
        {"lone ESC", "abc\x1b", "0"},
        {"header cut short", row("\x01") + "\x1b*b01", "     1"},
        {"fewer data bytes than the count", "\x1b*b004W\x01\x02\x03", "0"},
        {"ESC star at the end", "\x1b*", "0"},
    };
    for (const Case& c : cases) {
        write_file("cut.prn", c.input);
        const auto result = run({"cut.prn"});
        expect_run_time_error(result, 100, analyze + c.counter);
        // A run that stops with error 100 leaves no output file behind.
        EXPECT_FALSE(exists("cut.pcl")) << c.what;
    }
}

// Started with standard output or error closed, the input would be opened on that number and the
// report or the error line would be written into it.
TEST_F(RastunRun, ClosedStandardDescriptorsNeverLetMessagesIntoTheInput) {
    // The input ends on a lone ESC, so every run stops with run-time error 100.
    const std::string input = "abc\x1b";
    // The sets close 2, then 1 and 2, then all three. Each time the program's next open gets the
    // lowest free descriptor, which is one of those that were closed.
    for (const std::vector<int>& closed : {std::vector<int>{2}, std::vector<int>{1, 2}, std::vector<int>{0, 1, 2}}) {
        write_file("cut.prn", input);
        test_support::ChildOptions options;
        options.closed = closed;
        const auto result = run({"cut.prn"}, options);
        EXPECT_EQ(result.exit_code, 100) << closed.size();
        // The input must be unchanged: neither the report nor the error line may have been written
        // into it.
        EXPECT_EQ(read_file(work / "cut.prn"), input) << closed.size();
    }
}

TEST_F(RastunRun, FileErrorsAreRunTimeErrorsWithDosNumbers) {
    write_file("locked.prn", row("\x01"));
    ::chmod((work / "locked.prn").c_str(), 0444);
    write_file("blocked.prn", row("\x01"));
    fs::create_directory(work / "blocked.pcl");  // the output cannot be created
    write_file("kept.prn", row("\x01"));
    // An existing read-only output must fail with 5 and keep its text, which is checked after the
    // loop.
    write_file("kept.pcl", "read-only output");
    ::chmod((work / "kept.pcl").c_str(), 0444);
    // A directory given as the input fails with 5, like a read-only input.
    fs::create_directory(work / "folder.prn");
    struct Case {
        std::string argument;
        int number;
    };
    const Case cases[] = {
        {"missing.prn", 2}, {"nodir/plot.prn", 3}, {"locked.prn", 5},
        {"folder.prn", 5},  {"blocked.prn", 5},    {"kept.prn", 5},
    };
    for (const Case& c : cases) {
        const auto result = run({c.argument});
        // The two output failures happen after the analysis, so the credits, "Analyze ..." and the
        // one-row count are already written. The other four cases fail on opening the input, right
        // after the credits.
        const std::string before = c.argument == "blocked.prn" || c.argument == "kept.prn"
                                       ? std::string(CREDITS) + "\nAnalyze ...\n     1 strings.\n"
                                       : CREDITS;
        expect_run_time_error(result, c.number, before);
    }
    EXPECT_EQ(output("kept.pcl"), "read-only output");
}

}  // namespace
}  // namespace rastun_test
