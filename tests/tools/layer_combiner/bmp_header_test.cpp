/*
 * Tests BmpHeader's raw layout and its helper functions against hand-worked numbers. A 100 x 50
 * monochrome header is built through the field setters and dumped as raw bytes, which shows each
 * field little-endian at its offset. The same header is then passed through rewrite_header for
 * 8-bit output. Further cases tie is_bmp to the first two bytes only, data_offset_of to the full
 * 32-bit offset, output_file_size to 32-bit wrap-around, and rounded_width to rounding up to a
 * multiple of 32 for positive widths only.
 */
#include "tools/layer_combiner/bmp_header.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/tools/layer_combiner/test_support.h"

namespace laymerge {
namespace {

// The header of a 100 x 50 monochrome BMP: 62 bytes of headers and palette, rows of 16 bytes.
BmpHeader monochrome_100x50() {
    // Zero-initialised, so every field not set below shows as 00 in the dump.
    BmpHeader header{};
    header.bf_type.set(BMP_SIGNATURE);
    // 862 is 62 header and palette bytes plus 800 data bytes, which is 50 rows of 16.
    header.bf_size.set(862);
    // The reserved fields are non-zero so that the dump after rewrite_header shows them kept.
    header.bf_reserved1.set(0x1122);
    header.bf_reserved2.set(0x3344);
    header.bf_off_bits.set(62);
    header.bi_size.set(40);
    header.bi_width.set(100);
    header.bi_height.set(50);
    header.bi_planes.set(1);
    header.bi_bit_count.set(1);
    header.bi_compression.set(0);
    header.bi_size_image.set(800);
    header.bi_x_pels_per_meter.set(2835);
    header.bi_y_pels_per_meter.set(2835);
    header.bi_clr_used.set(2);
    header.bi_clr_important.set(2);
    return header;
}

std::string header_hex(const BmpHeader& header) {
    // Dumps the struct's own memory. The expected strings have 54 bytes, so sizeof header must be
    // 54.
    return test::hex(reinterpret_cast<const std::uint8_t*>(&header), sizeof header);
}

TEST(BmpHeader, ReadsAndWritesLittleEndianFieldsAtTheirOffsets) {
    const BmpHeader header = monochrome_100x50();
    EXPECT_EQ(header_hex(header),
              "42 4D 5E 03 00 00 22 11 44 33 3E 00 00 00 "
              "28 00 00 00 64 00 00 00 32 00 00 00 01 00 01 00 00 00 00 00 "
              "20 03 00 00 13 0B 00 00 13 0B 00 00 02 00 00 00 02 00 00 00");
    EXPECT_TRUE(is_bmp(header));
    EXPECT_EQ(data_offset_of(header), 62u);
}

TEST(BmpHeader, RewritesTheHundredByFiftyExampleForEightBitOutput) {
    BmpHeader header = monochrome_100x50();
    // The new offset of 1078 is 54 header bytes plus 256 palette entries of 4 bytes (0x436,
    // written 36 04).
    rewrite_header(header);
    // bfSize (862 - 62) x 8 + 1078 = 7478, bfOffBits 1078, width 128, 8 bits, the sizes and
    // resolutions zeroed, 256 colours used; everything else as it was.
    EXPECT_EQ(header_hex(header),
              "42 4D 36 1D 00 00 22 11 44 33 36 04 00 00 "
              "28 00 00 00 80 00 00 00 32 00 00 00 01 00 08 00 00 00 00 00 "
              "00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 02 00 00 00");
}

TEST(BmpHeader, OnlyTheFirstTwoBytesMakeABmp) {
    BmpHeader header{};
    // Only the first two bytes change. Every other field stays zero.
    std::memcpy(&header, "BM", 2);
    EXPECT_TRUE(is_bmp(header));
    std::memcpy(&header, "MB", 2);
    EXPECT_FALSE(is_bmp(header));
}

TEST(BmpHeader, DataOffsetKeepsAllThirtyTwoBits) {
    BmpHeader header{};
    // 0x18000 needs bit 16, so any 16-bit truncation would return 0x8000.
    header.bf_off_bits.set(0x00018000);
    EXPECT_EQ(data_offset_of(header), 0x00018000u);
}

TEST(BmpHeader, OutputFileSizeWrapsInThirtyTwoBits) {
    // The four cases follow (size - offset) x 8 + 1078, taken modulo 2^32.
    EXPECT_EQ(output_file_size(862, 62), 7478u);
    EXPECT_EQ(output_file_size(62, 62), 1078u);
    EXPECT_EQ(output_file_size(61, 62), 1070u);            // (-1) x 8 + 1078
    EXPECT_EQ(output_file_size(0x20000062, 0x62), 1078u);  // 2^29 x 8 wraps to 0
}

TEST(BmpHeader, WidthRoundsUpToWholeGroupsOfThirtyTwoWhenPositive) {
    struct Case {
        std::uint32_t width;
        std::uint32_t rounded;
    };
    // Widths that are negative as signed numbers come back unchanged, and 0 stays 0. Positive
    // widths round up: 0x7FFFFFE1 + 31 reaches 0x80000000.
    constexpr Case cases[] = {
        {100, 128},
        {64, 64},
        {1, 32},
        {31, 32},
        {32, 32},
        {33, 64},
        {0, 0},
        {static_cast<std::uint32_t>(-5), static_cast<std::uint32_t>(-5)},
        {static_cast<std::uint32_t>(-64), static_cast<std::uint32_t>(-64)},
        {0x7FFFFFE1, 0x80000000},  // wraps as the 32-bit field does
    };
    // The signed cast prints negative widths as negatives in a failure message.
    for (const Case& c : cases)
        EXPECT_EQ(rounded_width(c.width), c.rounded) << "width " << static_cast<std::int32_t>(c.width);
}

}  // namespace
}  // namespace laymerge
