// The page ljprint prints without an image: a frame, an inch grid, diagonals, inch scales.
#pragma once

#include <cstdint>

#include "host/ljprint/bitmap.h"

Bitmap make_test_page(std::uint32_t width, std::uint32_t height, std::uint32_t dots_per_inch);
