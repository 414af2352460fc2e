#pragma once
// Builds small monochrome BMP files for the tests: a 62-byte header with a black-and-white palette,
// then rows padded to 4 bytes, bottom row first.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tools/layer_combiner/bmp_header.h"

namespace laymerge::test {

struct MonochromeBmp {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixel_data;  // rows as stored, padding included

    static std::uint32_t row_bytes(std::int32_t width) { return ((static_cast<std::uint32_t>(width) + 31) / 32) * 4; }

    MonochromeBmp(std::int32_t w, std::int32_t h, std::uint8_t fill = 0)
        : width(w), height(h), pixel_data(row_bytes(w) * static_cast<std::uint32_t>(h), fill) {}

    // Sets the bit of pixel (x, row) where row counts stored rows, the first stored row being 0.
    void set(std::int32_t x, std::int32_t row) {
        pixel_data[row * row_bytes(width) + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }

    std::vector<std::uint8_t> file_bytes() const {
        constexpr std::uint32_t offset = 62;
        BmpHeader header{};
        header.bf_type.set(BMP_SIGNATURE);
        header.bf_size.set(offset + static_cast<std::uint32_t>(pixel_data.size()));
        header.bf_off_bits.set(offset);
        header.bi_size.set(40);
        header.bi_width.set(static_cast<std::uint32_t>(width));
        header.bi_height.set(static_cast<std::uint32_t>(height));
        header.bi_planes.set(1);
        header.bi_bit_count.set(1);
        header.bi_size_image.set(static_cast<std::uint32_t>(pixel_data.size()));
        header.bi_clr_used.set(2);
        const std::uint8_t palette[8] = {0, 0, 0, 0, 255, 255, 255, 0};
        std::vector<std::uint8_t> bytes(offset + pixel_data.size());
        std::memcpy(bytes.data(), &header, sizeof header);
        std::memcpy(bytes.data() + sizeof header, palette, sizeof palette);
        std::copy(pixel_data.begin(), pixel_data.end(), bytes.begin() + offset);
        return bytes;
    }

    void save(const std::string& path) const { write_file(path, file_bytes()); }

    static void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

inline std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace laymerge::test
