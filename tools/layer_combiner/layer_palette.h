#pragma once
// The output's 256-entry palette: the sixteen PC text colours, repeated sixteen times, so that
// entry i has the colour of base colour i mod 16.

#include <array>
#include <cstddef>
#include <cstdint>

namespace laymerge {

struct BaseColour {
    std::uint8_t blue;
    std::uint8_t green;
    std::uint8_t red;
};

// The channels are deliberately uneven: 175/174/172 for the dim colours, 255/254/252 for the bright
// ones, and 80 in every channel for the dim part of the bright colours.
inline constexpr std::array<BaseColour, 16> BASE_COLOURS = {{
    {0, 0, 0},        // 0 black
    {175, 0, 0},      // 1 blue
    {0, 174, 0},      // 2 green
    {175, 174, 0},    // 3 cyan
    {0, 0, 172},      // 4 red
    {175, 0, 172},    // 5 magenta
    {0, 174, 172},    // 6 brown
    {175, 174, 172},  // 7 light grey
    {80, 80, 80},     // 8 dark grey
    {255, 80, 80},    // 9 light blue
    {80, 254, 80},    // 10 light green
    {255, 254, 80},   // 11 light cyan
    {80, 80, 252},    // 12 light red
    {255, 80, 252},   // 13 light magenta
    {80, 254, 252},   // 14 yellow
    {255, 254, 252},  // 15 white
}};

inline constexpr std::uint16_t PALETTE_ENTRIES = 256;
inline constexpr std::uint16_t PALETTE_ENTRY_BYTES = 4;  // blue, green, red, then a zero byte

using LayerPalette = std::array<std::uint8_t, PALETTE_ENTRIES * PALETTE_ENTRY_BYTES>;

consteval LayerPalette make_layer_palette() {
    LayerPalette palette{};
    for (std::uint16_t entry = 0; entry < PALETTE_ENTRIES; ++entry) {
        const BaseColour& colour = BASE_COLOURS[entry % BASE_COLOURS.size()];
        const std::size_t at = std::size_t{entry} * PALETTE_ENTRY_BYTES;
        palette[at + 0] = colour.blue;
        palette[at + 1] = colour.green;
        palette[at + 2] = colour.red;
        palette[at + 3] = 0;
    }
    return palette;
}

inline constexpr LayerPalette LAYER_PALETTE = make_layer_palette();

}  // namespace laymerge
