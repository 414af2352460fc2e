// What LAYMERGE writes to its output file, and the "*" it shows per read cycle.

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "tests/tools/layer_combiner/laymerge_fixture.h"
#include "tests/tools/layer_combiner/test_support.h"
#include "tools/layer_combiner/layer_maps.h"
#include "tools/layer_combiner/layer_palette.h"
#include "tools/layer_combiner/laymerge.h"

namespace laymerge::test {
namespace {

using LaymergeOutput = LaymergeRun;

constexpr std::size_t OUTPUT_HEADER = 54 + 1024;

// The palette index of bit `bit` (0 = most significant) of one byte position, worked out bit by bit.
std::uint8_t expected_pixel(const std::array<std::uint8_t, 4>& bytes, int bit, const LayerMap& map) {
    int index = 0;
    for (const std::uint8_t byte : bytes) index = index * 2 + ((byte >> (7 - bit)) & 1);
    return map[index];
}

std::vector<std::uint8_t> expected_pixels(const std::array<std::vector<std::uint8_t>, 4>& layers, const LayerMap& map) {
    std::vector<std::uint8_t> pixels;
    for (std::size_t p = 0; p < layers[0].size(); ++p)
        for (int bit = 0; bit < 8; ++bit)
            pixels.push_back(expected_pixel({layers[0][p], layers[1][p], layers[2][p], layers[3][p]}, bit, map));
    return pixels;
}

TEST_F(LaymergeOutput, HundredByFiftyBecomesOneHundredTwentyEightWideWithOneCycle) {
    // Distinct layers: solder has the left half of each byte, component alternate pairs, silk the
    // right half, drill every other pixel; one pixel of the last row differs to show row order.
    std::array<MonochromeBmp, 4> layers = {MonochromeBmp(100, 50, 0xF0), MonochromeBmp(100, 50, 0xCC),
                                           MonochromeBmp(100, 50, 0x0F), MonochromeBmp(100, 50, 0x55)};
    layers[SOL].pixel_data[49 * 16] = 0x00;
    for (std::size_t layer = 0; layer < 4; ++layer) {
        ASSERT_EQ(layers[layer].file_bytes().size(), 862u);
        save(FOUR_LAYERS[layer], layers[layer]);
    }

    const auto result = laymerge(FOUR_LAYERS);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, CREDITS + "*");

    const auto bytes = contents("3c_mon.bmp");
    ASSERT_EQ(bytes.size(), 7478u);
    EXPECT_EQ(hex(bytes.data(), 54),
              "42 4D 36 1D 00 00 00 00 00 00 36 04 00 00 "
              "28 00 00 00 80 00 00 00 32 00 00 00 01 00 08 00 00 00 00 00 "
              "00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00");
    EXPECT_TRUE(std::equal(LAYER_PALETTE.begin(), LAYER_PALETTE.end(), bytes.begin() + 54));
    // Layer indices of the first byte: 12 13 8 9 6 7 2 3.
    EXPECT_EQ(hex(bytes.data() + OUTPUT_HEADER, 8), "0E 07 02 07 05 0F 03 0F");
    // The last stored row starts without the solder layer: 4 5 0 1 6 7 2 3.
    EXPECT_EQ(hex(bytes.data() + OUTPUT_HEADER + 49 * 128, 8), "0C 07 00 07 05 0F 03 0F");
}

TEST_F(LaymergeOutput, FifthArgumentOfAnyTextChoosesThePrintColoursAndName) {
    save_layers(MonochromeBmp(64, 2, 0xF0));
    const auto result = laymerge({"sol.bmp", "cmp.bmp", "sil.bmp", "dri.bmp", "anything", "ignored"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_FALSE(exists("3c_mon.bmp"));
    const auto bytes = contents("3c_prn.bmp");
    ASSERT_EQ(bytes.size(), OUTPUT_HEADER + 2 * 64);
    EXPECT_EQ(bytes[18], 64);  // width already a multiple of 32
    // Every layer set gives 0 (black); none set gives 15 (white).
    EXPECT_EQ(hex(bytes.data() + OUTPUT_HEADER, 8), "00 00 00 00 0F 0F 0F 0F");
}

TEST_F(LaymergeOutput, InputsOfEqualSizeButOtherDimensionsAreMergedAsBytes) {
    save("sol.bmp", MonochromeBmp(100, 50, 0xFF));  // rows of 16 bytes, 800 bytes
    save("cmp.bmp", MonochromeBmp(64, 100, 0xFF));  // rows of 8 bytes, 800 bytes
    save("sil.bmp", MonochromeBmp(32, 200, 0x00));
    save("dri.bmp", MonochromeBmp(256, 25, 0x00));
    const auto result = laymerge(FOUR_LAYERS);
    EXPECT_EQ(result.exit_code, 0);
    const auto bytes = contents("3c_mon.bmp");
    ASSERT_EQ(bytes.size(), OUTPUT_HEADER + 6400);
    EXPECT_EQ(bytes.back(), 14);  // solder and component: yellow
}

// Pixel data of n bytes per input takes n / 65535 full cycles and one short one; an exact
// multiple ends with a cycle that reads nothing and still shows its "*".
TEST_F(LaymergeOutput, ReadCyclesShowOneStarEachAndCarryOnAcrossBlocks) {
    struct Case {
        std::size_t pixel_bytes;
        std::string stars;
    };
    for (const Case& c : {Case{65534, "*"}, Case{65535, "**"}, Case{65536, "**"}, Case{131070, "***"}}) {
        std::array<std::vector<std::uint8_t>, 4> pixel_data;
        for (std::size_t layer = 0; layer < 4; ++layer) {
            pixel_data[layer].resize(c.pixel_bytes);
            for (std::size_t p = 0; p < c.pixel_bytes; ++p)
                pixel_data[layer][p] = static_cast<std::uint8_t>((p * (layer + 3) + p / 251) & 0xFF);
            auto file = MonochromeBmp(8, 1).file_bytes();
            file.resize(62);
            file.insert(file.end(), pixel_data[layer].begin(), pixel_data[layer].end());
            save(FOUR_LAYERS[layer], file);
        }
        const auto result = laymerge(FOUR_LAYERS);
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.out, CREDITS + c.stars) << c.pixel_bytes << " bytes";
        const auto bytes = contents("3c_mon.bmp");
        const auto pixels = expected_pixels(pixel_data, DISPLAY_MAP);
        ASSERT_EQ(bytes.size(), OUTPUT_HEADER + pixels.size());
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), bytes.begin() + OUTPUT_HEADER)) << c.pixel_bytes;
    }
}

// The pixel data is read from the offset the header gives, all 32 bits of it, also at 32768 and
// beyond.
TEST_F(LaymergeOutput, PixelDataFarIntoTheFileIsReadFromItsFullOffset) {
    constexpr std::uint32_t offset = 0x18000;
    for (std::size_t layer = 0; layer < 4; ++layer) {
        auto file = MonochromeBmp(32, 1).file_bytes();
        BmpHeader header{};
        std::memcpy(&header, file.data(), sizeof header);
        header.bf_off_bits.set(offset);
        header.bf_size.set(offset + 4);
        std::memcpy(file.data(), &header, sizeof header);
        file.resize(offset, 0xFF);  // everything before the pixel data is set: it must not be used
        const std::uint8_t row[4] = {static_cast<std::uint8_t>(layer == SOL ? 0x80 : 0), 0, 0, 0};
        file.insert(file.end(), row, row + 4);
        save(FOUR_LAYERS[layer], file);
    }
    const auto result = laymerge(FOUR_LAYERS);
    EXPECT_EQ(result.exit_code, 0);
    const auto bytes = contents("3c_mon.bmp");
    ASSERT_EQ(bytes.size(), OUTPUT_HEADER + 32);
    EXPECT_EQ(hex(bytes.data() + 2, 4), "56 04 00 00");  // 4 x 8 + 1078
    EXPECT_EQ(hex(bytes.data() + OUTPUT_HEADER, 8), "02 00 00 00 00 00 00 00");
}

// The output read back by an image library: dimensions, palette and a few pixels.
TEST_F(LaymergeOutput, AnImageLibraryReadsTheSizePaletteAndColours) {
    // 40 x 3 pixels (rows padded to 64): a solder-and-component pixel at the top left, a silk pixel
    // at the bottom right, nothing elsewhere. Rows are stored bottom first.
    std::array<MonochromeBmp, 4> layers = {MonochromeBmp(40, 3), MonochromeBmp(40, 3), MonochromeBmp(40, 3),
                                           MonochromeBmp(40, 3)};
    layers[SOL].set(0, 2);
    layers[CMP].set(0, 2);
    layers[SIL].set(39, 0);
    for (std::size_t layer = 0; layer < 4; ++layer) save(FOUR_LAYERS[layer], layers[layer]);
    ASSERT_EQ(laymerge(FOUR_LAYERS).exit_code, 0);
    ASSERT_EQ(laymerge({"sol.bmp", "cmp.bmp", "sil.bmp", "dri.bmp", "/p"}).exit_code, 0);

    const std::string command = std::string(PYTHON_WITH_PIL) + " " + READ_BACK_SCRIPT + " " + path("3c_mon.bmp") + " " +
                                path("3c_prn.bmp") + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string report;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) report += chunk;
    EXPECT_EQ(::pclose(pipe), 0) << report;
    EXPECT_EQ(report,
              "3c_mon.bmp: 64x3 mode P, palette 0:(0, 0, 0) 1:(0, 0, 175) 7:(172, 174, 175) 8:(80, 80, 80) "
              "14:(252, 254, 80) 24:(80, 80, 80) 255:(252, 254, 255); "
              "(0,0)=14 (1,0)=0 (39,2)=3 (63,2)=0\n"
              "3c_prn.bmp: 64x3 mode P, palette 0:(0, 0, 0) 1:(0, 0, 175) 7:(172, 174, 175) 8:(80, 80, 80) "
              "14:(252, 254, 80) 24:(80, 80, 80) 255:(252, 254, 255); "
              "(0,0)=24 (1,0)=15 (39,2)=0 (63,2)=15\n");
}

}  // namespace
}  // namespace laymerge::test
