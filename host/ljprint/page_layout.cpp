/*
 * Cuts an image into page-sized tiles and copies tile rows into the driver's row buffer.
 * plan_pages fixes each tile's image origin, and fill_page_row is then called once per page row.
 * Packed dots are shifted so that the tile's first dot lands in the high bit of the buffer's first
 * byte.
 */
#include "host/ljprint/page_layout.h"

#include <algorithm>
#include <cstring>

namespace {

std::uint32_t pieces(std::uint32_t length, std::uint32_t piece) {
    // Rounds up, and never goes below one: a width of 2500 with 2400 dots a row gives 2 tiles, and
    // a width of 0 gives 1.
    return std::max<std::uint32_t>(1, (length + piece - 1) / piece);
}

// Copies `count` dots starting at dot `first` of a packed row to the start of `out`.
void copy_dots(const std::uint8_t* source, std::size_t source_bytes, std::uint32_t first, std::uint32_t count,
               std::uint8_t* out) {
    const std::size_t from = first / 8;
    const unsigned shift = first % 8;
    const std::size_t out_bytes = (count + 7) / 8;
    for (std::size_t i = 0; i < out_bytes; ++i) {
        // Two source bytes are joined into 16 bits and shifted left by the bit offset. For first =
        // 13, from is 1 and shift is 5, so an output byte gets the low 3 bits of byte 1 followed
        // by the top 5 bits of byte 2. A byte past the row's end reads as 0.
        const unsigned high = source[from + i];
        const unsigned low = from + i + 1 < source_bytes ? source[from + i + 1] : 0;
        out[i] = static_cast<std::uint8_t>(((high << 8 | low) << shift) >> 8);
    }
    // Clears the bits past count so that they print white; count 10 keeps only the top 2 bits of
    // the second byte (mask 0xC0).
    if (count % 8) out[out_bytes - 1] &= static_cast<std::uint8_t>(0xFF00u >> (count % 8));
}

}  // namespace

PagePlan plan_pages(const Bitmap& image, const PageGeometry& page) {
    PagePlan plan{pieces(image.width, page.dots_per_row), pieces(image.height, page.rows), {}};
    for (std::uint32_t down = 0; down < plan.tiles_down; ++down) {
        for (std::uint32_t across = 0; across < plan.tiles_across; ++across) {
            plan.tiles.push_back({across * page.dots_per_row, down * page.rows, across + 1, down + 1});
        }
    }
    return plan;
}

void fill_page_row(const Bitmap& image, const PageGeometry& page, const PageTile& tile, std::uint32_t y,
                   std::uint8_t* row) {
    std::memset(row, 0, page.row_bytes);
    const std::uint64_t image_y = std::uint64_t{tile.top} + y;
    if (image_y >= image.height || tile.left >= image.width) return;
    // The copy is the smallest of the image width left, the page width and the buffer's capacity
    // in dots.
    const std::uint32_t dots = std::min({image.width - tile.left, page.dots_per_row, page.row_bytes * 8});
    copy_dots(image.row(static_cast<std::uint32_t>(image_y)), image.stride, tile.left, dots, row);
}
