#pragma once
// The first 54 bytes of a BMP file: the 14-byte file header and the 40-byte information header,
// all fields little-endian. LAYMERGE reads it from the first input and writes it, rewritten, as the
// first 54 bytes of its output.

#include <cstddef>
#include <cstdint>

#include "common/little_endian.h"

namespace laymerge {

using little_endian::Le16;
using little_endian::Le32;

struct BmpHeader {
    // File header
    Le16 bf_type;
    Le32 bf_size;
    Le16 bf_reserved1;
    Le16 bf_reserved2;
    Le32 bf_off_bits;
    // Information header
    Le32 bi_size;
    Le32 bi_width;
    Le32 bi_height;
    Le16 bi_planes;
    Le16 bi_bit_count;
    Le32 bi_compression;
    Le32 bi_size_image;
    Le32 bi_x_pels_per_meter;
    Le32 bi_y_pels_per_meter;
    Le32 bi_clr_used;
    Le32 bi_clr_important;
};

inline constexpr std::uint16_t BMP_HEADER_BYTES = 54;
static_assert(sizeof(BmpHeader) == BMP_HEADER_BYTES);
static_assert(offsetof(BmpHeader, bf_off_bits) == 10);
static_assert(offsetof(BmpHeader, bi_width) == 18);
static_assert(offsetof(BmpHeader, bi_bit_count) == 28);
static_assert(offsetof(BmpHeader, bi_clr_used) == 46);
static_assert(offsetof(BmpHeader, bi_clr_important) == 50);

inline constexpr std::uint16_t BMP_SIGNATURE = 0x4D42;       // "BM" read as a little-endian word
inline constexpr std::uint16_t OUTPUT_PALETTE_BYTES = 1024;  // 256 entries of blue, green, red, 0
inline constexpr std::uint32_t OUTPUT_DATA_OFFSET = BMP_HEADER_BYTES + OUTPUT_PALETTE_BYTES;  // 1078
inline constexpr std::uint16_t OUTPUT_BIT_COUNT = 8;
inline constexpr std::uint32_t OUTPUT_COLOURS_USED = 256;

// True when the header starts with "BM"; nothing else of the file is examined.
bool is_bmp(const BmpHeader& header);

// Where the pixel data of every input begins: the first input's bfOffBits, all 32 bits of it.
std::uint32_t data_offset_of(const BmpHeader& header);

// Each input bit becomes one output byte, so the output's pixel data is 8 times the input's.
// In 32-bit arithmetic, wrapping as the field does: (bf_size - bf_off_bits) x 8 + 1078.
std::uint32_t output_file_size(std::uint32_t bf_size, std::uint32_t bf_off_bits);

// A 1-bit row is padded to whole 32-pixel groups, and each padding bit becomes an output pixel,
// so a positive width that is not a multiple of 32 grows to the next multiple of 32. Any other
// width (a multiple of 32, zero, negative) is kept. The result wraps in 32 bits, as the field does.
std::uint32_t rounded_width(std::uint32_t bi_width);

// Turns the first input's header into the output's, field by field: bfSize (from the input's
// bfSize and bfOffBits) first, then bfOffBits, biBitCount, the zeroed fields, biClrUsed, and last
// biWidth. The other fields are copied.
void rewrite_header(BmpHeader& header);

}  // namespace laymerge
