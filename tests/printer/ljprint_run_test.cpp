// ljprint as a user runs it: output files, progress, and the errors it reports.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/printer/hex.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exit_code;
    std::string out;
    std::string err;
};

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Ljprint : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("ljprint_" + std::to_string(getpid()) + "_" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }

    // A program path is quoted; a shell command (one with a blank) is used as it stands.
    static std::string quoted_or_command(const std::string& program) {
        return program.find(' ') == std::string::npos ? "'" + program + "'" : program;
    }
    RunResult run(const std::string& args, const std::string& program = LJPRINT_PATH) {
        const std::string command = "cd '" + dir.string() + "' && " + quoted_or_command(program) + " " + args +
                                    " >stdout.txt 2>stderr.txt </dev/null";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_text(dir / "stdout.txt"),
                read_text(dir / "stderr.txt")};
    }

    fs::path dir;
};

// Row header and data for a row whose only ink is its first byte.
std::string row(std::uint8_t first) { return std::string("\x1B*b001W", 7) + static_cast<char>(first); }

// The row list for the DOS host: the output calls in order, each row with its whole buffer.
TEST_F(Ljprint, RecordsTheCallsAndRowsOfAPrint) {
    std::string raster(2 * 394, '\0');
    raster[0] = '\x80';
    raster[394 + 393] = '\x02';
    write("wide.pbm", "P4\n3151 2\n" + raster);
    ASSERT_EQ(run("--emit-rows rows.bin wide.pbm").exit_code, 0);

    const std::string rows = read_text(dir / "rows.bin");
    const std::size_t record = 1 + 394;
    ASSERT_EQ(rows.size(), 6 + 1 + 2 * 4800 * record + 1 + 1);
    EXPECT_EQ(hex(reinterpret_cast<const std::uint8_t*>(rows.data()), 7),
              "4C 4A 52 4C 8A 01 42");  // "LJRL", 394 bytes a row, B: begin_output
    EXPECT_EQ(rows[7], 'R');
    EXPECT_EQ(rows[8], '\x80');                                   // the first row as the module got it
    EXPECT_EQ(rows[7 + 4800 * record], 'P');                      // page_break between the pages
    EXPECT_EQ(rows[7 + 4800 * record + 1 + record + 1], '\x80');  // page 2, row 1: dot 3150 at its left
    EXPECT_EQ(rows.back(), 'E');                                  // end_output
}

TEST_F(Ljprint, CutsAWideImageIntoTwoPagesOfEveryRow) {
    // 3151 dots across, two rows: dot 0 of row 0 lands on page 1, dot 3150 of row 1 at the
    // left of page 2.
    std::string raster(2 * 394, '\0');
    raster[0] = '\x80';
    raster[394 + 393] = '\x02';  // dot 3144 + 6
    write("wide.pbm", "P4\n3151 2\n" + raster);
    const RunResult result = run("wide.pbm");
    ASSERT_EQ(result.exit_code, 0) << result.err;

    const std::string start = "\x1B*t300R\x1B*r0A";
    const std::string end = "\x1B*rB\x0C";
    std::string white;
    for (int i = 0; i < 4798; ++i) white += row(0);
    const std::string expected = start + row(0x80) + row(0) + white + end + start + row(0) + row(0x80) + white + end;
    const std::string printed = read_text(dir / "wide.prn");
    EXPECT_EQ(printed.size(), expected.size());
    EXPECT_TRUE(printed == expected);

    EXPECT_EQ(result.out,
              "HP LASER 2000 (300 dpi) (Ledger Paper) Printer Driver  V4.20\r\n"
              "Licensed for use with the Tarvo 386 CAD program only\n"
              "page 1 of 2: wide.pbm, part 1 of 2 across, 1 of 1 down\n"
              "page 2 of 2: wide.pbm, part 2 of 2 across, 1 of 1 down\n"
              "2 pages, " +
                  std::to_string(expected.size()) + " bytes written to wide.prn\n");
}

TEST_F(Ljprint, PrintsTheTestPageWithoutAnImage) {
    const RunResult result = run("-o page.pcl");
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_NE(result.out.find("page 1 of 1: test page\n"), std::string::npos);
    const std::string printed = read_text(dir / "page.pcl");
    // The frame reaches the last dots of every row: 4800 rows of 394 bytes.
    EXPECT_EQ(printed.size(), 12u + 4800u * (7 + 394) + 5);
    EXPECT_EQ(printed.substr(12, 7), "\x1B*b394W");
}

TEST_F(Ljprint, ReportsWhatWentWrongAndExitsNonZero) {
    write("bad.pbm", "P1 4 4 1 0");
    write("note.prn", "keep me");
    write("ro.prn", "keep me");
    fs::permissions(dir / "ro.prn", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"missing.png", "cannot read image missing.png: No such file or directory"},
        {"bad.pbm -o out.prn", "cannot read image bad.pbm: PBM file is shorter"},
        {"-o /nonexistent/dir/x.prn", "cannot open /nonexistent/dir/x.prn for writing"},
        {"-o note.prn note.prn", "the output note.prn is one of the images"},
        // Refused by its mode bits, so also when run as root, who could open it.
        {"-o ro.prn", "cannot open ro.prn for writing: the file is read-only (access denied, DOS error 5)"},
        {"-o /dev/full", "the output took fewer bytes than were sent (is the disk full?)"},
        {"-x", "unknown option -x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult result = run(c.args);
        EXPECT_NE(result.exit_code, 0);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    EXPECT_FALSE(fs::exists(dir / "out.prn"));
    EXPECT_EQ(read_text(dir / "note.prn"), "keep me");
    EXPECT_EQ(read_text(dir / "ro.prn"), "keep me");
}

// An endless or huge image is refused before it is read whole, and running out of memory ends
// with a message instead of an abort.
TEST_F(Ljprint, RefusesHugeImagesAndReportsRunningOutOfMemory) {
    const RunResult endless = run("/dev/zero");
    EXPECT_EQ(endless.exit_code, 1);
    EXPECT_NE(endless.err.find("cannot read image /dev/zero: the file is larger than 256 MB"), std::string::npos)
        << endless.err;
    {
        std::ofstream big(dir / "big.pbm", std::ios::binary);
        big.seekp((std::streamoff{1} << 28) + 1);
        big.put('\0');
    }
    EXPECT_NE(run("big.pbm").err.find("cannot read image big.pbm: the file is larger than 256 MB"), std::string::npos);

#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
    // 16384 x 16384 dots: a file and a bitmap of 32 MB each, in 48 MB of address space.
    {
        std::ofstream image(dir / "wide.pbm", std::ios::binary);
        image << "P4 16384 16384\n";
        image.seekp(15 + (std::streamoff{1} << 25) - 1);
        image.put('\0');
    }
    const RunResult result = run("wide.pbm", "ulimit -v 49152; exec '" + std::string(LJPRINT_PATH) + "'");
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find("there is not enough memory for this image"), std::string::npos) << result.err;
#endif
}

// With standard output closed, the output file would be opened as descriptor 1: the banner and
// progress lines must not end up among the PCL bytes.
TEST_F(Ljprint, KeepsConsoleLinesOutOfThePrintWhenStandardOutputIsClosed) {
    write("dot.pbm", "P1 1 1 1");
    const std::string command =
        "cd '" + dir.string() + "' && '" + LJPRINT_PATH + "' -o dot.prn dot.pbm >&- 2>stderr.txt </dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << read_text(dir / "stderr.txt");

    std::string expected = "\x1B*t300R\x1B*r0A" + row(0x80);
    for (int i = 1; i < 4800; ++i) expected += row(0);
    expected += "\x1B*rB\x0C";
    const std::string printed = read_text(dir / "dot.prn");
    const auto head = [](const std::string& bytes) {
        return hex(reinterpret_cast<const std::uint8_t*>(bytes.data()), std::min<std::size_t>(bytes.size(), 32));
    };
    EXPECT_EQ(head(printed), head(expected));
    EXPECT_EQ(printed.size(), expected.size());
    EXPECT_TRUE(printed == expected);
}

TEST_F(Ljprint, SaysWhereTheModuleShouldBeWhenItIsMissing) {
    fs::create_directories(dir / "bin");
    fs::copy_file(LJPRINT_PATH, dir / "bin" / "ljprint");
    const RunResult result = run("-o out.prn", (dir / "bin" / "ljprint").string());
    EXPECT_NE(result.exit_code, 0);
    EXPECT_NE(result.err.find("printer driver module " + (dir / "lib" / "ljledger.so").string() + " is missing"),
              std::string::npos)
        << result.err;
    EXPECT_FALSE(fs::exists(dir / "out.prn"));
}

}  // namespace
