// The call list and screen dump that vesahost writes for the DOS stand-in host.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "host/vesahost/display_session.h"
#include "host/vesahost/dos_replay.h"
#include "host/vesahost/script_runner.h"

namespace {

std::string hex(const std::string& bytes) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : bytes) {
        out += DIGITS[b >> 4];
        out += DIGITS[b & 15];
    }
    return out;
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DosReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        module_ = host::load_display_module(640, error);
        ASSERT_TRUE(module_) << error;
        session_ = std::make_unique<host::DisplaySession>(*module_, *pc::find_profile("dosbox-s3"), 0xA55A);
        session_->set_dos_replay(&replay_);
        dir_ = std::filesystem::temp_directory_path() / ("dos_replay_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string run(const std::string& script) {
        std::ostringstream out;
        host::ScriptRunner runner(*session_, out, "dosbox-s3");
        std::istringstream in(script);
        EXPECT_TRUE(runner.run(in)) << runner.error();
        replay_.finish(*session_);
        return out.str();
    }

    std::optional<host::DisplayModule> module_;
    std::unique_ptr<host::DisplaySession> session_;
    host::DosReplay replay_;
    std::filesystem::path dir_;
};

// Far pointers into the host's block travel as its segment's placeholder; 32-bit values push
// their high word first; outputs name the host-block offsets they are read from.
TEST_F(DosReplayTest, CallListHoldsEveryWordInPushOrder) {
    run("open_display 2\n"
        "set_long_window 1 -2 65536 4 5\n"
        "draw_string_at \"AB\" 1 2 3\n"
        "get_host_buffer\n"
        "pixel 0 0\n");
    std::string error;
    ASSERT_TRUE(replay_.write_call_list((dir_ / "calls").string(), 0xA55A, error)) << error;
    // clang-format off
    const std::string expected =
        "5644434C" "5AA5"                                                 // VDCL, host magic
        "01" "00" "1000" "0300" "000000"                                  // open_display, its data
        "05" "010000" "001000" "000200" "010000" "001200"                 // seg:16, 2, seg:18
        "02" "02" "1000" "12" + hex("buffer_segment_out") +               // the word at 16
        "01" "1200" "0A" + hex("status_out") +                            // the byte at 18
        "01" "1B" "1000" "0000"                                           // set_long_window
        "0A" "000000" "000100" "00FFFF" "00FEFF" "000100" "000000"        // 1, -2, 65536
        "000000" "000400" "000000" "000500" "00"                          // 4, 5; no outputs
        "01" "27" "1000" "0300" "024142"                                  // draw_string_at "AB"
        "05" "010000" "001000" "000100" "000200" "000300" "00"
        "01" "04" "1000" "0000" "00" "01" "05" "0000" "0F" + hex("get_host_buffer") +
        "02" "0000" "0000"                                                // pixel 0 0
        "04" "00";                                                        // dump at the end, end
    // clang-format on
    EXPECT_EQ(hex(read_file(dir_ / "calls")), expected);
}

// The span a benchmark times: STOPWATCH records around its calls for VDHOST, and here the window
// positionings and XMS moves of the span alone. A full-screen fill at 640x480 walks 5 banks of the
// screen and fetches each of the copy's 38 chunks of 8 KB; the clear left them all written, and
// each slotful goes back in one move when the fill first enters one of its slots (5 moves).
TEST_F(DosReplayTest, StopwatchMarksTheTimedSpanAndCountsItsCosts) {
    const std::string out =
        run("open_display 2\n"
            "set_window 0 0 639 479\n"
            "clear_block 0 0 639 479\n"
            "stopwatch start\n"
            "fill_block 0 0 639 479\n"
            "stopwatch stop\n");
    EXPECT_NE(out.find("\nstopwatch window_sets=5 xms_moves=43 xms_bytes_moved=622592\n"), std::string::npos) << out;
    std::string error;
    ASSERT_TRUE(replay_.write_call_list((dir_ / "calls").string(), 0xA55A, error)) << error;
    const std::string calls = hex(read_file(dir_ / "calls"));
    const std::string fill =
        "012C"
        "1000"
        "0000"
        "04"
        "000000"
        "000000"
        "007F02"
        "00DF01"
        "00";
    EXPECT_NE(calls.find("0500" + fill +
                         "0501"
                         "04"
                         "00"),
              std::string::npos)
        << calls;

    std::ostringstream ignored;
    host::ScriptRunner runner(*session_, ignored, "dosbox-s3");
    EXPECT_FALSE(runner.run_line("stopwatch lap"));
    EXPECT_NE(runner.error().find("stopwatch takes start or stop"), std::string::npos);
}

TEST_F(DosReplayTest, DumpHoldsTheScreenAtTheLastPngOrTheOpenEnd) {
    run("open_display 0\n"
        "set_window 0 0 639 479\n"
        "set_screen_offset 0 0\n"
        "clear_block 0 0 639 479\n"
        "set_colour 9\n"
        "fill_block 2 1 2 1\n"
        "png " +
        (dir_ / "a.png").string() +
        "\n"
        "fill_block 3 1 3 1\n"
        "close_display\n");
    std::string error;
    ASSERT_TRUE(replay_.write_dump((dir_ / "dump").string(), error)) << error;
    const std::string dump = read_file(dir_ / "dump");
    ASSERT_EQ(dump.size(), 640u * 480u);
    EXPECT_EQ(dump[640 + 2], 9);
    EXPECT_EQ(dump[640 + 3], 0);  // drawn after the png: not in the dump
}

TEST_F(DosReplayTest, NoDumpWithoutAnOpenDisplay) {
    run("get_colour\n");
    std::string error;
    ASSERT_TRUE(replay_.write_dump((dir_ / "dump").string(), error)) << error;
    EXPECT_EQ(read_file(dir_ / "dump"), "");
}

}  // namespace
