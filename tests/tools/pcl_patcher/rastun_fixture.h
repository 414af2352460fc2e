#pragma once
// A scratch directory to run RASTUN in, with helpers for input files and outputs.

#include "tests/tools/runtime/child_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rastun_test {

namespace fs = std::filesystem;

// Raster row as ljledger writes it: ESC "*b" ddd "W" and the data bytes.
inline std::string row(const std::string& data) {
    std::string count = std::to_string(data.size());
    count.insert(0, 3 - count.size(), '0');
    return "\x1b*b" + count + "W" + data;
}

inline std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

class RastunRun : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/rastun_test_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        work = root / "work";
        fs::create_directory(work);
    }
    void TearDown() override {
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(root);
    }

    // Writes a file; a relative name lies in the working directory.
    std::string write_file(const std::string& name, const std::string& contents) const {
        const fs::path path = fs::path(name).is_absolute() ? fs::path(name) : work / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }
    std::string output(const std::string& name) const { return read_file(work / name); }
    bool exists(const std::string& name) const { return fs::exists(work / name); }

    // Runs the program in the working directory.
    test_support::ChildResult run(const std::vector<std::string>& arguments,
                                  test_support::ChildOptions options = {}) const {
        options.directory = work.string();
        return test_support::run_program(RASTUN_PATH, arguments, options);
    }

    fs::path root;
    fs::path work;
};

}  // namespace rastun_test
