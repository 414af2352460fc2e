/*
 * Tests the 256-entry layer palette and the two maps that turn four layer bits into a palette
 * index. The palette test pins the first sixteen 4-byte entries by their hex and requires every
 * later entry to repeat entry modulo 16. The map tests pass one block of solder, component, silk
 * and drill bytes through combine_layer_block with each map, and look up single layer_index values
 * directly.
 */
#include "tools/layer_combiner/layer_maps.h"
#include "tools/layer_combiner/layer_palette.h"

#include <gtest/gtest.h>

#include "tests/tools/layer_combiner/test_support.h"

namespace laymerge {
namespace {

TEST(LayerPalette, HoldsTheSixteenUnevenBaseColoursSixteenTimes) {
    // 64 bytes: 16 entries of 4 bytes each.
    EXPECT_EQ(test::hex(LAYER_PALETTE.data(), 64),
              "00 00 00 00 AF 00 00 00 00 AE 00 00 AF AE 00 00 "
              "00 00 AC 00 AF 00 AC 00 00 AE AC 00 AF AE AC 00 "
              "50 50 50 00 FF 50 50 00 50 FE 50 00 FF FE 50 00 "
              "50 50 FC 00 FF 50 FC 00 50 FE FC 00 FF FE FC 00");
    for (std::size_t entry = 16; entry < PALETTE_ENTRIES; ++entry)
        for (std::size_t channel = 0; channel < PALETTE_ENTRY_BYTES; ++channel)
            ASSERT_EQ(LAYER_PALETTE[entry * 4 + channel], LAYER_PALETTE[(entry % 16) * 4 + channel]) << entry;
}

// Byte 0 carries the layer indices 0..7 in its bits from the most significant one down, byte 1 the
// indices 8..15: the solder bit weighs 8, component 4, silk 2, drill 1.
constexpr std::uint8_t SOL[] = {0x00, 0xFF};
// The four patterns give pixel p the layer index p (pixel 12 has solder and component, 8 + 4). The
// two outputs therefore list map entries 0 to 15 in order.
constexpr std::uint8_t CMP[] = {0x0F, 0x0F};
constexpr std::uint8_t SIL[] = {0x33, 0x33};
constexpr std::uint8_t DRI[] = {0x55, 0x55};

TEST(LayerMaps, EachPixelTakesItsLayerIndexMostSignificantBitFirst) {
    std::array<std::uint8_t, 16> display{};
    std::array<std::uint8_t, 16> print{};
    // 2 bytes a layer give 16 pixels, one output byte each.
    combine_layer_block(SOL, CMP, SIL, DRI, 2, DISPLAY_MAP, display.data());
    combine_layer_block(SOL, CMP, SIL, DRI, 2, PRINT_MAP, print.data());
    EXPECT_EQ(test::hex(display), "00 07 03 0F 0C 07 05 0F 02 07 0B 0F 0E 07 0F 0B");
    EXPECT_EQ(test::hex(print), "0F 00 00 0F 1A 00 00 0F 1C 00 00 0F 18 00 00 00");
}

TEST(LayerMaps, SolderAndComponentShowYellowOnScreenAndDarkGreyOnPaper) {
    EXPECT_EQ(DISPLAY_MAP[layer_index(1, 1, 0, 0)], 14);
    // Index 12 maps to print colour 24. That entry repeats base colour 8, 50 50 50.
    EXPECT_EQ(PRINT_MAP[layer_index(1, 1, 0, 0)], 24);
    EXPECT_EQ(DISPLAY_MAP[layer_index(0, 0, 0, 0)], 0);
    EXPECT_EQ(PRINT_MAP[layer_index(0, 0, 0, 0)], 15);
    // The print entries 24, 26, 28 repeat base colours 8, 10, 12.
    EXPECT_EQ(test::hex(LAYER_PALETTE.data() + 24 * 4, 20),
              "50 50 50 00 FF 50 50 00 50 FE 50 00 FF FE 50 00 50 50 FC 00");
}

}  // namespace
}  // namespace laymerge
