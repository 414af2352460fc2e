// Runs a fuzz target once on every file it is given (or every file in the folders it is given),
// without libFuzzer: the seed corpus and the inputs that once failed are replayed this way as
// ordinary tests in every build. A finding aborts, which fails the test.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

void replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::fprintf(stderr, "replaying %s (%zu bytes)\n", file.c_str(), bytes.size());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    // Named before the target starts: it may change the current directory.
    std::vector<std::filesystem::path> named;
    for (int i = 1; i < argc; ++i) named.push_back(std::filesystem::absolute(argv[i]));
    if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& path : named) {
        if (!std::filesystem::exists(path)) continue;
        if (!std::filesystem::is_directory(path)) {
            files.push_back(path);
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') files.push_back(entry.path());
        }
    }
    for (const auto& file : files) replay(file);
    std::fprintf(stderr, "%zu inputs replayed\n", files.size());
    return 0;
}
