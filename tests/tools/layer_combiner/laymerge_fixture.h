/*
 * Each test gets its own directory, made fresh by mkdtemp in SetUp and deleted in TearDown. Every
 * file helper resolves a bare name against dir_. The save overloads write either a built
 * MonochromeBmp or raw bytes, so a test can hand LAYMERGE a malformed file. laymerge() runs the
 * program as a child process in dir_, and its keys become the child's standard input.
 */
#pragma once
// A scratch directory to run LAYMERGE in, with the inputs it needs and ways to look at the result.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/layer_combiner/monochrome_bmp.h"
#include "tests/tools/runtime/child_process.h"

namespace laymerge::test {

// What every run writes first, on a pipe.
inline const std::string CREDITS =
    "Convert 4 monochrome BMP files to color assemble drawing. \n"
    "Produced by Layerworks Software 12.03.1999, Espoo\n"
    "Homepage : http://layerworks.example/ ftp://ftp.layerworks.example/\n";

// Argument order for a normal run; tests index this by layer so each name gets its own picture.
inline const std::vector<std::string> FOUR_LAYERS = {"sol.bmp", "cmp.bmp", "sil.bmp", "dri.bmp"};

class LaymergeRun : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array rather
        // than a string literal.
        char pattern[] = "/tmp/laymerge-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }

    void TearDown() override {
        std::error_code ignored;
        // Permissions are restored first so remove_all can enter directories a test made
        // unreadable; errors are ignored so cleanup never fails a test.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    std::vector<std::uint8_t> contents(const std::string& name) const { return read_file(path(name)); }

    void save(const std::string& name, const MonochromeBmp& bmp) const { bmp.save(path(name)); }
    void save(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        MonochromeBmp::write_file(path(name), bytes);
    }
    // The same picture under the four layer names.
    void save_layers(const MonochromeBmp& bmp) const {
        for (const std::string& name : FOUR_LAYERS) save(name, bmp);
    }

    // keys is fed to the child's standard input; empty means no input.
    test_support::ChildResult laymerge(const std::vector<std::string>& arguments, const std::string& keys = "") const {
        test_support::ChildOptions options;
        options.directory = dir_;
        options.input = keys;
        return test_support::run_program(LAYMERGE_EXE, arguments, options);
    }

    std::string dir_;
};

}  // namespace laymerge::test
