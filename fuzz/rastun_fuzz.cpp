// RASTUN on any input file: it never crashes, and its exit code and its output file are those of
// a plain byte-at-a-time reading of the rules (the model below), whatever the input holds.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "fuzz/support/in_process_program.h"
#include "tools/pcl_patcher/rastun.h"
#include "tools/runtime/program.h"

namespace {

constexpr std::uint8_t ESC = 0x1B;
constexpr int RT_INPUT_ENDED = 100;
constexpr int EXIT_NO_ROWS = 1;

struct Expected {
    int exit_code;
    std::optional<std::string> output;  // none: no output file
};

// The count text: leading spaces, an optional sign, then decimal digits or "$" and hex digits,
// nothing after them.
std::optional<int> count_of(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    int base = 10;
    if (at < text.size() && text[at] == '$') {
        base = 16;
        ++at;
    }
    if (at == text.size()) return std::nullopt;
    int value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
    }
    return negative ? -value : value;
}

// The analysis pass and the decision, one byte at a time.
Expected model(const std::string& input) {
    std::size_t at = 0;
    long rows = 0, last_data_end = 0;
    bool ended = false;
    auto next = [&](char& c) {
        if (at >= input.size()) {
            ended = true;
            return false;
        }
        c = input[at++];
        return true;
    };
    char c = 0;
    while (at < input.size() && !ended) {
        if (static_cast<std::uint8_t>(input[at++]) != ESC) continue;
        if (!next(c) || c != '*') continue;
        if (!next(c) || c != 'b') continue;
        std::string count_text;
        for (int i = 0; i < 3 && next(c); ++i) count_text += c;
        if (ended || !next(c) || c != 'W') continue;
        const std::optional<int> count = count_of(count_text);
        if (!count) continue;
        std::uint8_t ink = 0;
        for (int i = 0; i < *count && next(c); ++i) ink |= static_cast<std::uint8_t>(c);
        if (ended) break;
        if (ink != 0) last_data_end = static_cast<long>(at);
        ++rows;
    }
    if (ended) return {RT_INPUT_ENDED, std::nullopt};
    if (rows == 0) return {EXIT_NO_ROWS, std::nullopt};
    return {0,
            "\x1b"
            "E" +
                input.substr(0, static_cast<std::size_t>(last_data_end))};
}

std::optional<std::string> read_file(const char* name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void run_rastun_on_input() {
    static const char* const ARGUMENTS[] = {"RASTUN", "input.prn", nullptr};
    rt::end_program(static_cast<std::uint8_t>(rastun::run_rastun(2, ARGUMENTS)));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::quiet_console();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz_support::InScratchDirectory scratch;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream("input.prn", std::ios::binary) << input;

    const int exit_code = fuzz_support::run_in_process(run_rastun_on_input);
    const Expected expected = model(input);
    if (exit_code != expected.exit_code) std::abort();
    if (read_file("input.pcl") != expected.output) std::abort();
    if (read_file("input.prn") != input) std::abort();  // the input is only read
    return 0;
}
