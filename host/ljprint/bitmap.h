// A one-bit image: rows of packed dots, the leftmost dot in the high bit, 1 for black.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Bitmap {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t stride = 0;  // bytes per row; dots past the width stay 0
    std::vector<std::uint8_t> bits;

    static Bitmap blank(std::uint32_t width, std::uint32_t height) {
        Bitmap image;
        image.width = width;
        image.height = height;
        image.stride = (static_cast<std::size_t>(width) + 7) / 8;
        image.bits.assign(image.stride * height, 0);
        return image;
    }

    std::uint8_t* row(std::uint32_t y) { return bits.data() + stride * y; }
    const std::uint8_t* row(std::uint32_t y) const { return bits.data() + stride * y; }

    void set(std::uint32_t x, std::uint32_t y) { row(y)[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8)); }
    bool black(std::uint32_t x, std::uint32_t y) const { return (row(y)[x / 8] & (0x80u >> (x % 8))) != 0; }
};

// The largest image ljprint takes: about 17 ledger pages of dots, a side up to 131072 dots.
inline constexpr std::uint64_t MAX_IMAGE_DOTS = std::uint64_t{1} << 28;
inline constexpr std::uint32_t MAX_IMAGE_SIDE = 1u << 17;
