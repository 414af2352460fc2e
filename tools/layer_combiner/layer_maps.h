#pragma once
// How the four layer bits of a pixel become an output palette index. The solder, component, silk
// and drill bits weigh 8, 4, 2 and 1 in the layer index; a map turns the index into a palette entry.

#include <array>
#include <cstdint>

namespace laymerge {

using LayerMap = std::array<std::uint8_t, 16>;

// Colours for a black screen.
inline constexpr LayerMap DISPLAY_MAP = {
    //  index: SOL CMP SIL DRI
    0,   //  0:  -   -   -   -   black
    7,   //  1:  -   -   -   D   light grey
    3,   //  2:  -   -   S   -   cyan
    15,  //  3:  -   -   S   D   white
    12,  //  4:  -   C   -   -   light red
    7,   //  5:  -   C   -   D   light grey
    5,   //  6:  -   C   S   -   magenta
    15,  //  7:  -   C   S   D   white
    2,   //  8:  S   -   -   -   green
    7,   //  9:  S   -   -   D   light grey
    11,  // 10:  S   -   S   -   light cyan
    15,  // 11:  S   -   S   D   white
    14,  // 12:  S   C   -   -   yellow
    7,   // 13:  S   C   -   D   light grey
    15,  // 14:  S   C   S   -   white
    11,  // 15:  S   C   S   D   light cyan
};

// Colours for white paper. Entries 24, 26 and 28 hold base colours 8, 10 and 12 of the palette.
inline constexpr LayerMap PRINT_MAP = {
    //  index: SOL CMP SIL DRI
    15,  //  0:  -   -   -   -   white
    0,   //  1:  -   -   -   D   black
    0,   //  2:  -   -   S   -   black
    15,  //  3:  -   -   S   D   white
    26,  //  4:  -   C   -   -   light green
    0,   //  5:  -   C   -   D   black
    0,   //  6:  -   C   S   -   black
    15,  //  7:  -   C   S   D   white
    28,  //  8:  S   -   -   -   light red
    0,   //  9:  S   -   -   D   black
    0,   // 10:  S   -   S   -   black
    15,  // 11:  S   -   S   D   white
    24,  // 12:  S   C   -   -   dark grey
    0,   // 13:  S   C   -   D   black
    0,   // 14:  S   C   S   -   black
    0,   // 15:  S   C   S   D   black
};

inline constexpr std::uint8_t PIXELS_PER_BYTE = 8;

// The layer index of one pixel from its four bits (each 0 or 1).
constexpr std::uint8_t layer_index(std::uint8_t sol, std::uint8_t cmp, std::uint8_t sil, std::uint8_t dri) {
    return static_cast<std::uint8_t>((sol << 3) | (cmp << 2) | (sil << 1) | dri);
}

// The eight output pixels of one byte position of the four inputs, most significant bit first.
std::array<std::uint8_t, PIXELS_PER_BYTE> combine_layer_bytes(std::uint8_t sol, std::uint8_t cmp, std::uint8_t sil,
                                                              std::uint8_t dri, const LayerMap& map);

// Combines `count` byte positions of the four layer buffers into 8 x `count` output bytes.
// Callers keep 8 x `count` within the output block they pass.
void combine_layer_block(const std::uint8_t* sol, const std::uint8_t* cmp, const std::uint8_t* sil,
                         const std::uint8_t* dri, std::uint16_t count, const LayerMap& map, std::uint8_t* out);

}  // namespace laymerge
