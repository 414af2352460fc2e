#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/ljprint/image_file.h"

namespace {

constexpr std::uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool starts_with_png_signature(const std::vector<std::uint8_t>& file) {
    if (file.size() < sizeof PNG_SIGNATURE) return false;
    return std::memcmp(file.data(), PNG_SIGNATURE, sizeof PNG_SIGNATURE) == 0;
}

}  // namespace

LoadedImage load_image(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return {std::nullopt, "it is a directory"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {std::nullopt, std::strerror(errno)};
    std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return {std::nullopt, "read error"};
    if (starts_with_png_signature(file)) return read_png(file);
    if (file.size() >= 2 && file[0] == 'P') return read_pbm(file);
    return {std::nullopt, "not a PBM (P1 or P4) or PNG image"};
}
