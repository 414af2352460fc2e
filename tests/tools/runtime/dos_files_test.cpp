/*
 * Tests the runtime's DOS-style file calls on real files in a fresh temporary directory. It covers
 * opening and creating with their DOS error numbers, reads and seeks, short writes on a full disk,
 * copying, handle checks, same-file tests and the errno mapping behind them. Each call returns a
 * DOS error number and passes its results (handle, byte count, position, flag) back through
 * reference parameters. End of file and a full disk are not errors; they show up only as short
 * counts. The fixture makes the directory in SetUp; TearDown removes it and lifts any disk limit a
 * test set, so no limit reaches the next test.
 */
#include "tools/runtime/dos_files.h"
#include "tools/runtime/dos_error.h"
#include "tools/runtime/hosted/disk_space.h"
#include "tools/runtime/hosted/errno_map.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using rt::DosHandle;
using rt::OpenMode;

class DosFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The pattern is a writable array because mkdtemp replaces the X's in place.
        char pattern[] = "/tmp/dos_files_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        rt::hosted::unlimit_disk_space();
        fs::remove_all(dir);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // The stream is a temporary, so the file is written and closed by the end of the statement.
    void make_file(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    static std::string contents(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
};

TEST_F(DosFiles, OpenReportsDosErrorNumbers) {
    make_file("plain.prn", "x");
    make_file("locked.prn", "x");
    ::chmod(path("locked.prn").c_str(), 0444);
    fs::create_directory(dir / "sub");

    struct Case {
        std::string name;
        OpenMode mode;
        uint16_t error;
    };
    const Case cases[] = {
        {"plain.prn", OpenMode::READ_WRITE, rt::DOS_OK},
        {"missing.prn", OpenMode::READ_WRITE, rt::DOS_FILE_NOT_FOUND},
        {"nodir/plot.prn", OpenMode::READ_WRITE, rt::DOS_PATH_NOT_FOUND},
        {"plain.prn/inner", OpenMode::READ_ONLY, rt::DOS_PATH_NOT_FOUND},
        {"locked.prn", OpenMode::READ_WRITE, rt::DOS_ACCESS_DENIED},
        {"locked.prn", OpenMode::READ_ONLY, rt::DOS_OK},
        {"sub", OpenMode::READ_WRITE, rt::DOS_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        DosHandle handle = 0;
        EXPECT_EQ(rt::dos_open(path(c.name).c_str(), c.mode, handle), c.error) << c.name;
        if (c.error == rt::DOS_OK) {
            EXPECT_EQ(rt::dos_close(handle), rt::DOS_OK);
        }
    }
}

TEST_F(DosFiles, CreateTruncatesAndReadsComeShortAtTheEnd) {
    // The file starts with twelve bytes of old text that the create must cut away.
    make_file("out.pcl", "old contents");
    DosHandle out = 0;
    ASSERT_EQ(rt::dos_create(path("out.pcl").c_str(), out), rt::DOS_OK);
    const uint8_t bytes[] = {0x1B, 'E', 0x00, 0xFF};
    uint16_t done = 0;
    EXPECT_EQ(rt::dos_write(out, bytes, 4, done), rt::DOS_OK);
    EXPECT_EQ(done, 4);
    EXPECT_EQ(rt::dos_close(out), rt::DOS_OK);
    // The file holds exactly the four bytes written, NUL and 0xFF included, and the old text is
    // gone.
    EXPECT_EQ(contents(path("out.pcl")), std::string("\x1b"
                                                     "E\0\xff",
                                                     4));

    DosHandle in = 0;
    ASSERT_EQ(rt::dos_open(path("out.pcl").c_str(), OpenMode::READ_ONLY, in), rt::DOS_OK);
    uint32_t position = 0;
    // Seeking 0 from the end reports the file size, 4.
    EXPECT_EQ(rt::dos_seek(in, 0, rt::SeekOrigin::END, position), rt::DOS_OK);
    EXPECT_EQ(position, 4u);
    EXPECT_EQ(rt::dos_seek(in, 1, rt::SeekOrigin::START, position), rt::DOS_OK);
    uint8_t back[8] = {};
    // From offset 1, only 3 of the 8 bytes asked for remain. The short count comes with DOS_OK,
    // not an error.
    EXPECT_EQ(rt::dos_read(in, back, 8, done), rt::DOS_OK);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(back[0], 'E');
    // At the end of the file a read gives 0 bytes and still returns DOS_OK.
    EXPECT_EQ(rt::dos_read(in, back, 8, done), rt::DOS_OK);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(rt::dos_close(in), rt::DOS_OK);

    // A missing directory gives 3 for create, as it does for open.
    EXPECT_EQ(rt::dos_create(path("nodir/out.pcl").c_str(), out), rt::DOS_PATH_NOT_FOUND);
    // A read-only file is not truncated, whoever runs the program (root included).
    make_file("locked.pcl", "keep");
    ::chmod(path("locked.pcl").c_str(), 0444);
    EXPECT_EQ(rt::dos_create(path("locked.pcl").c_str(), out), rt::DOS_ACCESS_DENIED);
    EXPECT_EQ(contents(path("locked.pcl")), "keep");
    // path("") names the directory itself with a trailing slash, which cannot be created as a
    // file, so the result is 5.
    EXPECT_EQ(rt::dos_create(path("").c_str(), out), rt::DOS_ACCESS_DENIED);
}

TEST_F(DosFiles, FullDiskIsAShortWriteNotAnError) {
    const uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    uint16_t done = 99;
    DosHandle full = 0;
    ASSERT_EQ(rt::dos_open("/dev/full", OpenMode::WRITE_ONLY, full), rt::DOS_OK);
    // A device that accepts nothing still gives DOS_OK, with 0 bytes done.
    EXPECT_EQ(rt::dos_write(full, bytes, 10, done), rt::DOS_OK);
    EXPECT_EQ(done, 0);
    rt::dos_close(full);

    // From here only 7 bytes may be written: 5 fit, then 2 of the next 5, then none.
    rt::hosted::limit_disk_space(7);
    DosHandle out = 0;
    ASSERT_EQ(rt::dos_create(path("small.bin").c_str(), out), rt::DOS_OK);
    EXPECT_EQ(rt::dos_write(out, bytes, 5, done), rt::DOS_OK);
    EXPECT_EQ(done, 5);
    EXPECT_EQ(rt::dos_write(out, bytes, 5, done), rt::DOS_OK);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(rt::dos_write(out, bytes, 5, done), rt::DOS_OK);
    EXPECT_EQ(done, 0);
    rt::dos_close(out);
    // The file keeps what fit: 1 to 5, then 1 and 2.
    EXPECT_EQ(contents(path("small.bin")), std::string("\1\2\3\4\5\1\2"));
}

TEST_F(DosFiles, CopyTellsAnEndedInputFromAFullDisk) {
    std::string input;
    // The input is a repeating byte pattern (i*7 cut to a char), so a byte copied out of place
    // changes the text.
    for (int i = 0; i < 100000; ++i) input += static_cast<char>(i * 7);
    make_file("in.bin", input);
    struct Case {
        const char* what;
        std::string output;  // "" for a fresh file in the directory
        int64_t free_bytes;  // -1: no limit
        uint32_t count;
        uint32_t copied;
        bool disk_full;
    };
    // With 100000 free bytes and a count of 150000, the input ends exactly as the space runs out.
    // No write came up short, so disk_full stays false.
    const Case cases[] = {
        {"all of it", "", -1, 100000, 100000, false},
        {"input ends first", "", -1, 150000, 100000, false},
        {"disk fills up", "", 4000, 100000, 4000, true},
        {"disk fills exactly at the input's end", "", 100000, 150000, 100000, false},
        {"device that is always full", "/dev/full", -1, 10, 0, true},
    };
    for (const Case& c : cases) {
        rt::hosted::unlimit_disk_space();
        // The case value -1 means no limit. The limit is lifted before every case, so an earlier
        // case's limit does not carry over.
        if (c.free_bytes >= 0) rt::hosted::limit_disk_space(static_cast<uint64_t>(c.free_bytes));
        const std::string out_path = c.output.empty() ? path("out.bin") : c.output;
        DosHandle in = 0;
        DosHandle out = 0;
        ASSERT_EQ(rt::dos_open(path("in.bin").c_str(), OpenMode::READ_ONLY, in), rt::DOS_OK);
        // /dev/full is opened for writing rather than created.
        ASSERT_EQ(c.output.empty() ? rt::dos_create(out_path.c_str(), out)
                                   : rt::dos_open(out_path.c_str(), OpenMode::WRITE_ONLY, out),
                  rt::DOS_OK);
        uint32_t copied = 0;
        // The flag starts as the opposite of the expected value, so the test shows that dos_copy
        // set it.
        bool disk_full = !c.disk_full;
        EXPECT_EQ(rt::dos_copy(in, out, c.count, copied, disk_full), rt::DOS_OK) << c.what;
        EXPECT_EQ(copied, c.copied) << c.what;
        EXPECT_EQ(disk_full, c.disk_full) << c.what;
        rt::dos_close(in);
        rt::dos_close(out);
        if (c.output.empty()) {
            // Only a fresh file is compared. A plain boolean check keeps a failure from printing
            // both 100000-byte strings.
            EXPECT_TRUE(contents(out_path) == input.substr(0, c.copied)) << c.what;
        }
    }
}

TEST_F(DosFiles, ClosedHandleIsInvalid) {
    uint16_t done = 0;
    uint8_t byte = 0;
    // 0xFFF0 was never opened, so both read and close reject it.
    EXPECT_EQ(rt::dos_read(0xFFF0, &byte, 1, done), rt::DOS_INVALID_HANDLE);
    EXPECT_EQ(rt::dos_close(0xFFF0), rt::DOS_INVALID_HANDLE);
}

TEST_F(DosFiles, SameFileFollowsLinksAndIgnoresMissingNames) {
    make_file("plot.pcl", "x");
    make_file("other.pcl", "x");
    fs::create_hard_link(dir / "plot.pcl", dir / "hard.pcl");
    fs::create_symlink(dir / "plot.pcl", dir / "soft.pcl");
    struct Case {
        std::string second;
        bool same;
    };
    const Case cases[] = {
        {path("plot.pcl"), true}, {dir.string() + "/./plot.pcl", true}, {path("hard.pcl"), true},
        {path("soft.pcl"), true}, {path("other.pcl"), false},           {path("missing.pcl"), false},
    };
    for (const Case& c : cases) {
        // The flag starts opposite the expected answer, so dos_same_file must write it.
        bool same = !c.same;
        EXPECT_EQ(rt::dos_same_file(path("plot.pcl").c_str(), c.second.c_str(), same), rt::DOS_OK);
        EXPECT_EQ(same, c.same) << c.second;
    }
}

TEST(ErrnoMap, MapsErrnoToTheNearestDosError) {
    using rt::hosted::FileCall;
    struct Case {
        int error;
        FileCall call;
        uint16_t dos;
    };
    // The same errno can map differently by call: EIO gives 30 on a read and 29 on a write. ENOSPC
    // on create and EROFS both give 5, like EACCES.
    const Case cases[] = {
        {ENOENT, FileCall::OPEN, 2},  {ENOTDIR, FileCall::OPEN, 3},  {EACCES, FileCall::OPEN, 5},
        {EROFS, FileCall::CREATE, 5}, {ENOSPC, FileCall::CREATE, 5}, {EMFILE, FileCall::OPEN, 4},
        {EBADF, FileCall::READ, 6},   {EIO, FileCall::READ, 30},     {EIO, FileCall::WRITE, 29},
        {EPIPE, FileCall::WRITE, 29}, {EINVAL, FileCall::SEEK, 25},  {EPROTO, FileCall::CLOSE, 31},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::hosted::dos_error_from_errno(c.error, c.call), c.dos) << c.error;
}

}  // namespace
