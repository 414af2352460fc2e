// ljprint's image readers and page cutting on any file: no crash, no read past the file, and the
// pages of an image carry each of its dots exactly once, at the right place, and nothing else.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/ljprint/image_file.h"
#include "host/ljprint/page_layout.h"

namespace {

constexpr std::uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Cutting is checked dot by dot for images up to this size (larger ones only for their plan).
constexpr std::uint64_t CHECKED_DOTS = 1u << 16;

void check(bool condition) {
    if (!condition) std::abort();
}

void check_image(const Bitmap& image) {
    check(image.width > 0 && image.height > 0);
    check(std::uint64_t{image.width} * image.height <= MAX_IMAGE_DOTS);
    check(image.stride == (image.width + 7u) / 8u && image.bits.size() == image.stride * image.height);
    // Dots past the width stay white.
    if (image.width % 8 != 0) {
        for (std::uint32_t y = 0; y < image.height; ++y)
            check((image.row(y)[image.stride - 1] & (0xFFu >> (image.width % 8))) == 0);
    }
}

void check_pages(const Bitmap& image, const PageGeometry& page) {
    const PagePlan plan = plan_pages(image, page);
    check(plan.tiles.size() == std::size_t{plan.tiles_across} * plan.tiles_down);
    check(std::uint64_t{plan.tiles_across} * page.dots_per_row >= image.width);
    check(std::uint64_t{plan.tiles_down} * page.rows >= image.height);
    if (std::uint64_t{image.width} * image.height > CHECKED_DOTS) return;
    std::vector<std::uint8_t> row(page.row_bytes + 1, 0xEE);  // one guard byte
    std::uint64_t black_seen = 0;
    for (const PageTile& tile : plan.tiles) {
        for (std::uint32_t y = 0; y < page.rows; ++y) {
            fill_page_row(image, page, tile, y, row.data());
            check(row[page.row_bytes] == 0xEE);
            for (std::uint32_t x = 0; x < page.row_bytes * 8; ++x) {
                const bool black = (row[x / 8] & (0x80u >> (x % 8))) != 0;
                const std::uint64_t ix = std::uint64_t{tile.left} + x, iy = std::uint64_t{tile.top} + y;
                const bool expected = x < page.dots_per_row && ix < image.width && iy < image.height &&
                                      image.black(static_cast<std::uint32_t>(ix), static_cast<std::uint32_t>(iy));
                check(black == expected);
                black_seen += black;
            }
        }
    }
    std::uint64_t black_total = 0;
    for (std::uint8_t b : image.bits) black_total += static_cast<unsigned>(__builtin_popcount(b));
    check(black_seen == black_total);
}

}  // namespace

// The first two bytes choose a page shape, the rest is the image file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    PageGeometry page{};
    page.dots_per_row = 1u + data[0] % 64u;
    page.rows = 1u + data[1] % 32u;
    page.row_bytes = (page.dots_per_row + 7u) / 8u + data[0] / 64u;
    const std::vector<std::uint8_t> file(data + 2, data + size);
    const bool png = file.size() >= sizeof PNG_SIGNATURE && std::memcmp(file.data(), PNG_SIGNATURE, 8) == 0;
    const LoadedImage loaded = png ? read_png(file) : read_pbm(file);
    if (!loaded.image) {
        check(!loaded.error.empty());
        return 0;
    }
    check_image(*loaded.image);
    check_pages(*loaded.image, page);
    return 0;
}
