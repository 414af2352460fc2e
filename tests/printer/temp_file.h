// A scratch file for one test, removed at the end.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// TempFile owns a unique file made by mkstemp. It closes and unlinks the file on destruction.
// Copying is deleted, so one file is never closed or unlinked twice.
class TempFile {
public:
    TempFile() {
        path_ = ::testing::TempDir() + "ljledger_XXXXXX";
        // mkstemp rewrites the XXXXXX in path_ in place. On failure fd_ is -1.
        fd_ = mkstemp(path_.data());
    }
    ~TempFile() {
        if (fd_ >= 0) close(fd_);
        unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // bytes reopens the file by path and returns what has been written through fd_.
    std::vector<std::uint8_t> bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::string path_;
    int fd_ = -1;
};
