#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host/ljprint/image_file.h"

namespace {

// The cap on dots applies to the file too: it bounds what is read before anything is checked.
constexpr std::uint64_t MAX_IMAGE_FILE_BYTES = MAX_IMAGE_DOTS;
constexpr const char* TOO_LARGE = "the file is larger than 256 MB, more than any printable image needs";

constexpr std::uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool starts_with_png_signature(const std::vector<std::uint8_t>& file) {
    if (file.size() < sizeof PNG_SIGNATURE) return false;
    return std::memcmp(file.data(), PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0;
}

// Reads the whole file, refusing one longer than an image can be before reading it (or, for a
// device or pipe with no size, as soon as it grows past that).
bool read_bounded(const std::string& path, std::vector<std::uint8_t>& file, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (static_cast<std::uint64_t>(info.st_size) > MAX_IMAGE_FILE_BYTES) {
            ::close(fd);
            error = TOO_LARGE;
            return false;
        }
        file.reserve(static_cast<std::size_t>(info.st_size));
    }
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || file.size() + static_cast<std::size_t>(n) > MAX_IMAGE_FILE_BYTES) {
            error = n < 0 ? std::string(std::strerror(errno)) : std::string(TOO_LARGE);
            ::close(fd);
            return false;
        }
        file.insert(file.end(), buffer, buffer + n);
    }
    ::close(fd);
    return true;
}

}  // namespace

LoadedImage load_image(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return {std::nullopt, "it is a directory"};
    std::vector<std::uint8_t> file;
    std::string why;
    if (!read_bounded(path, file, why)) return {std::nullopt, why};
    if (starts_with_png_signature(file)) return read_png(file);
    if (file.size() >= 2 && file[0] == 'P') return read_pbm(file);
    return {std::nullopt, "not a PBM (P1 or P4) or PNG image"};
}
