// A rectangle walk whose visitor also learns the column and row of each pixel inside the rectangle.
#pragma once
#include <cstdint>

#include "display/core/row_walk.h"

namespace vesadisp {

// As walk_rectangle, calling visit(walk, col, row) with col and row counted from the rectangle's
// top-left pixel.
template <typename Visit>
void walk_cells(RowWalk& walk, std::uint16_t width, std::uint16_t height, Visit visit) {
    std::uint16_t col = 0, row = 0;
    walk_rectangle(walk, width, height, [&](RowWalk& w) {
        visit(w, col, row);
        if (++col == width) {
            col = 0;
            ++row;
        }
    });
}

}  // namespace vesadisp
