// RASTUN reads and writes in blocks; these inputs cross block edges everywhere and are checked
// against a byte-at-a-time model of the two passes. Also: the disk filling up during the copy.

#include "tests/tools/pcl_patcher/rastun_fixture.h"
#include "tools/pcl_patcher/count_text.h"
#include "tools/pcl_patcher/rastun.h"
#include "tools/runtime/hosted/disk_space.h"
#include "tools/runtime/program.h"

#include <gtest/gtest.h>

#include <random>

namespace rastun_test {
namespace {

// The analysis pass one byte at a time, straight from its description.
struct Model {
    bool ended_inside_sequence = false;
    int rows = 0;
    size_t last_data_end = 0;
};

Model model_analysis(const std::string& input) {
    Model model;
    size_t at = 0;
    auto read = [&](uint8_t& byte) {
        if (at >= input.size()) return false;
        byte = static_cast<uint8_t>(input[at++]);
        return true;
    };
    uint8_t byte = 0;
    while (at < input.size()) {
        read(byte);
        if (byte != 0x1B) continue;
        uint8_t text[3];
        if (!read(byte)) return model.ended_inside_sequence = true, model;
        if (byte != '*') continue;
        if (!read(byte)) return model.ended_inside_sequence = true, model;
        if (byte != 'b') continue;
        for (uint8_t& ch : text) {
            if (!read(ch)) return model.ended_inside_sequence = true, model;
        }
        if (!read(byte)) return model.ended_inside_sequence = true, model;
        int16_t count = 0;
        if (byte != 'W' || !rastun::parse_count(text, count)) continue;
        uint8_t ink = 0;
        for (int i = 0; i < count; ++i) {
            if (!read(byte)) return model.ended_inside_sequence = true, model;
            ink |= byte;
        }
        if (ink != 0) model.last_data_end = at;
        ++model.rows;
    }
    return model;
}

// A print file of raster rows of every kind, noise and other commands, cut at a random place.
std::string random_print(std::mt19937& random, size_t size) {
    const std::string counts[] = {"394", "003", "000", " 12", "+40", "$1F", "-12", "  1", "1 2", "$", "200"};
    std::string out =
        "\x1b"
        "E\x1b*t300R\x1b*r1A";
    while (out.size() < size) {
        switch (random() % 6) {
        case 0:
        case 1: {
            const std::string& count = counts[random() % std::size(counts)];
            out += "\x1b*b" + count.substr(0, 3) + (count.size() < 3 ? std::string(3 - count.size(), ' ') : "") + "W";
            const size_t data = 1 + random() % 400;
            const bool blank = random() % 3 == 0;
            for (size_t i = 0; i < data; ++i)
                out += blank ? '\0' : static_cast<char>(random() % 4 == 0 ? random() % 256 : 0);
            break;
        }
        case 2: out += std::string("\x1b*b\x1b*\x1b", 1 + random() % 6); break;
        case 3: out += "\x1b*rB\x0c\x1b*r1A"; break;
        default:
            for (size_t i = random() % 50; i > 0; --i) out += static_cast<char>(random() % 256);
        }
    }
    return out.substr(0, size);
}

TEST_F(RastunRun, BlockedPassesMatchTheByteAtATimeModel) {
    std::mt19937 random(20261212);
    for (int round = 0; round < 24; ++round) {
        const std::string input = random_print(random, 20000 + random() % 90000);
        const Model model = model_analysis(input);
        write_file("rand.prn", input);
        fs::remove(work / "rand.pcl");
        const auto result = run({"rand.prn"});
        if (model.ended_inside_sequence) {
            EXPECT_EQ(result.exit_code, 100) << round;
            EXPECT_FALSE(exists("rand.pcl")) << round;
            continue;
        }
        ASSERT_EQ(result.exit_code, 0) << round;
        const std::string rows = std::to_string(model.rows);
        EXPECT_NE(result.out.find(std::string(6 - rows.size(), ' ') + rows + " strings.\n"), std::string::npos)
            << round;
        if (model.rows > 0) {
            EXPECT_EQ(output("rand.pcl"),
                      "\x1b"
                      "E" +
                          input.substr(0, model.last_data_end))
                << round;
        }
    }
}

// Runs RASTUN in a child whose disk has room for `free_bytes` more bytes.
test_support::ChildResult run_on_small_disk(const std::string& directory, uint64_t free_bytes) {
    test_support::ChildOptions options;
    options.directory = directory;
    return test_support::run_child(
        [free_bytes]() {
            rt::hosted::limit_disk_space(free_bytes);
            const char* argv[] = {"RASTUN", "big.prn", nullptr};
            rt::end_program(static_cast<uint8_t>(rastun::run_rastun(2, argv)));
            return 0;
        },
        options);
}

TEST_F(RastunRun, FullDiskIsRunTimeError101AndKeepsWhatWasWritten) {
    std::string input;
    for (int i = 0; i < 300; ++i) input += row(std::string(394, static_cast<char>(i % 7 == 0 ? 0 : i)));
    input += "\x1b*rB\x0c";
    write_file("big.prn", input);
    const std::string full_output =
        "\x1b"
        "E" +
        input.substr(0, 300 * 401);  // the last row has ink

    struct Case {
        uint64_t free_bytes;
        const char* tail;  // what the console shows after " strings.\n"
    };
    const Case cases[] = {
        {0, ""},                      // not even the printer reset fits
        {1, ""},                      // half of it
        {2, "Write...\n"},            // the reset fits, no data
        {40002, "Write...\n 39999"},  // a block and a bit: the counter names the last byte copied
        {100000, "Write...\n 99997"},
    };
    for (const Case& c : cases) {
        const auto result = run_on_small_disk(work.string(), c.free_bytes);
        EXPECT_EQ(result.exit_code, 101) << c.free_bytes;
        EXPECT_TRUE(output("big.pcl") == full_output.substr(0, c.free_bytes)) << c.free_bytes;
        const std::string before = std::string("\nAnalyze ...\n   300 strings.\n") + c.tail + "Runtime error 101 at ";
        EXPECT_NE(result.out.find(before), std::string::npos) << c.free_bytes << result.out;
    }
    const auto roomy = run_on_small_disk(work.string(), full_output.size());
    EXPECT_EQ(roomy.exit_code, 0);
    EXPECT_TRUE(output("big.pcl") == full_output);
}

}  // namespace
}  // namespace rastun_test
