/*
 * Turns the first input's 54-byte 1-bit BMP header into the header of the 8-bit output. It uses
 * output_file_size for the new file size and rounded_width for the padded width.
 */
#include "tools/layer_combiner/bmp_header.h"

namespace laymerge {

namespace {
// 32 one-bit pixels fill one 4-byte group of a padded row.
constexpr std::uint32_t ROW_PIXEL_GROUP = 32;
}

bool is_bmp(const BmpHeader& header) { return header.bf_type.get() == BMP_SIGNATURE; }

std::uint32_t data_offset_of(const BmpHeader& header) { return header.bf_off_bits.get(); }

std::uint32_t output_file_size(std::uint32_t bf_size, std::uint32_t bf_off_bits) {
    // For example, bfSize 1062 and bfOffBits 62 give 1000 pixel bytes, so 8000 + 1024 + 54 = 9078.
    const std::uint32_t pixel_bytes = bf_size - bf_off_bits;
    return pixel_bytes * 8u + OUTPUT_PALETTE_BYTES + BMP_HEADER_BYTES;
}

std::uint32_t rounded_width(std::uint32_t bi_width) {
    // Read as signed, a width with its top bit set counts as negative and is kept.
    const auto width = static_cast<std::int32_t>(bi_width);
    if (width <= 0 || bi_width % ROW_PIXEL_GROUP == 0) return bi_width;
    // For example, 100 gives 3 × 32 + 32 = 128.
    return (bi_width / ROW_PIXEL_GROUP) * ROW_PIXEL_GROUP + ROW_PIXEL_GROUP;
}

void rewrite_header(BmpHeader& header) {
    // Must run before bfOffBits is overwritten, because it needs the input's offset.
    header.bf_size.set(output_file_size(header.bf_size.get(), header.bf_off_bits.get()));
    header.bf_off_bits.set(OUTPUT_DATA_OFFSET);
    header.bi_bit_count.set(OUTPUT_BIT_COUNT);
    header.bi_size_image.set(0);
    header.bi_x_pels_per_meter.set(0);
    header.bi_y_pels_per_meter.set(0);
    header.bi_clr_used.set(OUTPUT_COLOURS_USED);
    header.bi_width.set(rounded_width(header.bi_width.get()));
}

}  // namespace laymerge
