#include "tools/layer_combiner/layer_maps.h"

#include <algorithm>
#include <bit>

namespace laymerge {

namespace {

using PixelLanes = std::array<std::uint8_t, PIXELS_PER_BYTE>;

// For every byte value, its eight bits as eight bytes of 0 or 1 laid out in memory in pixel order
// (most significant bit first), read as one 64-bit word. Four such words shifted by the layer
// weights and ORed give the eight layer indices of a byte position at once: each lane holds at most
// 15, so nothing carries from one pixel into the next.
consteval std::array<std::uint64_t, 256> make_bit_lanes() {
    std::array<std::uint64_t, 256> table{};
    for (std::uint16_t value = 0; value < 256; ++value) {
        PixelLanes lanes{};
        for (std::uint8_t pixel = 0; pixel < PIXELS_PER_BYTE; ++pixel)
            lanes[pixel] = static_cast<std::uint8_t>((value >> (PIXELS_PER_BYTE - 1 - pixel)) & 1);
        table[value] = std::bit_cast<std::uint64_t>(lanes);
    }
    return table;
}

constexpr std::array<std::uint64_t, 256> BIT_LANES = make_bit_lanes();

PixelLanes layer_indices(std::uint8_t sol, std::uint8_t cmp, std::uint8_t sil, std::uint8_t dri) {
    const std::uint64_t indices =
        (BIT_LANES[sol] << 3) | (BIT_LANES[cmp] << 2) | (BIT_LANES[sil] << 1) | BIT_LANES[dri];
    return std::bit_cast<PixelLanes>(indices);
}

}  // namespace

std::array<std::uint8_t, PIXELS_PER_BYTE> combine_layer_bytes(std::uint8_t sol, std::uint8_t cmp, std::uint8_t sil,
                                                              std::uint8_t dri, const LayerMap& map) {
    PixelLanes pixels = layer_indices(sol, cmp, sil, dri);
    for (std::uint8_t& pixel : pixels) pixel = map[pixel];
    return pixels;
}

// The map is copied and each position's eight pixels are gathered before they are stored in one
// piece: a store into `out` could otherwise be the map itself for all the compiler knows, and
// every lookup would wait for the byte stores before it.
void combine_layer_block(const std::uint8_t* sol, const std::uint8_t* cmp, const std::uint8_t* sil,
                         const std::uint8_t* dri, std::uint16_t count, const LayerMap& map, std::uint8_t* out) {
    const LayerMap colours = map;
    for (std::uint16_t position = 0; position < count; ++position) {
        PixelLanes pixels = layer_indices(sol[position], cmp[position], sil[position], dri[position]);
        for (std::uint8_t& pixel : pixels) pixel = colours[pixel];
        std::copy_n(pixels.data(), PIXELS_PER_BYTE, out);
        out += PIXELS_PER_BYTE;
    }
}

}  // namespace laymerge
