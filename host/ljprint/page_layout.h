// How an image is cut into pages: tiles of one page each, left to right, then top to bottom.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ljprint/bitmap.h"

struct PageGeometry {
    std::uint32_t dots_per_row;  // across
    std::uint32_t rows;          // down
    std::uint32_t row_bytes;     // bytes of one row in the driver's buffer
};

struct PageTile {
    std::uint32_t left;    // first dot of the image on this page
    std::uint32_t top;     // first row of the image on this page
    std::uint32_t across;  // 1-based position among the tiles of a band
    std::uint32_t down;    // 1-based band
};

struct PagePlan {
    std::uint32_t tiles_across;
    std::uint32_t tiles_down;
    std::vector<PageTile> tiles;  // in printing order
};

PagePlan plan_pages(const Bitmap& image, const PageGeometry& page);

// Fills one row of the driver's buffer with image row `top + y` from dot `left` on, white past
// the image and past the page width. Every byte of the buffer is written.
void fill_page_row(const Bitmap& image, const PageGeometry& page, const PageTile& tile, std::uint32_t y,
                   std::uint8_t* row);
