// LAYMERGE on any first layer (and three more of the same size made from it): it never crashes,
// and its exit code and output follow the rules: a header rewritten field by field, the palette,
// then one palette index per input bit.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/support/in_process_program.h"
#include "tools/layer_combiner/layer_palette.h"
#include "tools/layer_combiner/laymerge.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int RT_FILE_SHORT = 100;
constexpr std::size_t HEADER_BYTES = 54;
constexpr std::uint32_t OUTPUT_DATA_OFFSET = 1078;

// Layer index (SOL 8, CMP 4, SIL 2, DRI 1) to palette index, for the screen and for paper.
constexpr std::array<std::uint8_t, 16> SCREEN_COLOURS = {0, 7, 3, 15, 12, 7, 5, 15, 2, 7, 11, 15, 14, 7, 15, 11};
constexpr std::array<std::uint8_t, 16> PAPER_COLOURS = {15, 0, 0, 15, 26, 0, 0, 15, 28, 0, 0, 15, 24, 0, 0, 0};

// The other three layers: the first one's bytes, each layer with bits of its own flipped.
constexpr std::array<std::uint8_t, 4> LAYER_FLIPS = {0x00, 0x0F, 0x33, 0xA5};
const char* const LAYER_NAMES[] = {"sol.bmp", "cmp.bmp", "sil.bmp", "dri.bmp"};

std::uint32_t u32(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
void put_u32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void put_u16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

struct Expected {
    int exit_code;
    std::optional<Bytes> output;
};

Bytes expected_header(const Bytes& first) {
    Bytes h(first.begin(), first.begin() + HEADER_BYTES);
    const std::uint32_t size = u32(first, 2), offset = u32(first, 10), width = u32(first, 18);
    put_u32(h, 2, (size - offset) * 8u + 1024u + 54u);
    put_u32(h, 10, OUTPUT_DATA_OFFSET);
    put_u16(h, 28, 8);
    put_u32(h, 34, 0);
    put_u32(h, 38, 0);
    put_u32(h, 42, 0);
    put_u32(h, 46, 256);
    if (static_cast<std::int32_t>(width) > 0 && width % 32 != 0) put_u32(h, 18, (width / 32) * 32 + 32);
    return h;
}

Expected model(const std::array<Bytes, 4>& layers, bool print_mode) {
    const Bytes& first = layers[0];
    if (first.size() < HEADER_BYTES) return {RT_FILE_SHORT, std::nullopt};
    const std::uint32_t offset = u32(first, 10);
    if (first[0] != 'B' || first[1] != 'M' || offset > first.size()) return {laymerge::EXIT_INPUT_REFUSED, {}};
    Bytes out = expected_header(first);
    out.insert(out.end(), laymerge::LAYER_PALETTE.begin(), laymerge::LAYER_PALETTE.end());
    const auto& colours = print_mode ? PAPER_COLOURS : SCREEN_COLOURS;
    for (std::size_t p = offset; p < first.size(); ++p) {
        for (int bit = 7; bit >= 0; --bit) {
            int index = 0;
            for (const Bytes& layer : layers) index = index << 1 | ((layer[p] >> bit) & 1);
            out.push_back(colours[index]);
        }
    }
    return {laymerge::EXIT_DONE, out};
}

std::optional<Bytes> read_file(const char* name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

bool print_mode = false;

void run_laymerge_on_layers() {
    static const char* const ARGUMENTS[] = {"LAYMERGE", "sol.bmp", "cmp.bmp", "sil.bmp", "dri.bmp", "/p", nullptr};
    laymerge::run_laymerge(print_mode ? 6 : 5, ARGUMENTS);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::quiet_console();
    return 0;
}

// The first byte chooses the colours (its low bit), the rest is the first layer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const fuzz_support::InScratchDirectory scratch;
    print_mode = (data[0] & 1) != 0;
    std::array<Bytes, 4> layers;
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        layers[layer].assign(data + 1, data + size);
        if (layer > 0) {
            for (std::uint8_t& b : layers[layer]) b ^= LAYER_FLIPS[layer];
        }
        std::ofstream(LAYER_NAMES[layer], std::ios::binary)
            .write(reinterpret_cast<const char*>(layers[layer].data()), static_cast<std::streamsize>(size - 1));
    }

    const int exit_code = fuzz_support::run_in_process(run_laymerge_on_layers);
    const Expected expected = model(layers, print_mode);
    if (exit_code != expected.exit_code) std::abort();
    if (read_file(print_mode ? "3c_prn.bmp" : "3c_mon.bmp") != expected.output) std::abort();
    if (read_file("sol.bmp") != layers[0]) std::abort();  // the inputs are only read
    return 0;
}
