#include "tools/layer_combiner/layer_maps.h"

namespace laymerge {

std::array<std::uint8_t, PIXELS_PER_BYTE> combine_layer_bytes(
    std::uint8_t sol, std::uint8_t cmp, std::uint8_t sil, std::uint8_t dri, const LayerMap& map)
{
    std::array<std::uint8_t, PIXELS_PER_BYTE> pixels{};
    for (std::uint8_t pixel = 0; pixel < PIXELS_PER_BYTE; ++pixel) {
        const std::uint8_t shift = static_cast<std::uint8_t>(PIXELS_PER_BYTE - 1 - pixel);
        pixels[pixel] = map[layer_index(static_cast<std::uint8_t>((sol >> shift) & 1),
            static_cast<std::uint8_t>((cmp >> shift) & 1), static_cast<std::uint8_t>((sil >> shift) & 1),
            static_cast<std::uint8_t>((dri >> shift) & 1))];
    }
    return pixels;
}

void combine_layer_block(const std::uint8_t* sol, const std::uint8_t* cmp, const std::uint8_t* sil,
    const std::uint8_t* dri, std::uint16_t count, const LayerMap& map, std::uint8_t* out)
{
    for (std::uint16_t position = 0; position < count; ++position) {
        const auto pixels = combine_layer_bytes(sol[position], cmp[position], sil[position], dri[position], map);
        for (std::uint8_t pixel = 0; pixel < PIXELS_PER_BYTE; ++pixel)
            *out++ = pixels[pixel];
    }
}

} // namespace laymerge
