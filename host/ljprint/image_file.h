// Reading the images ljprint prints: PBM (P1, P4) and PNG, turned into one-bit bitmaps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/ljprint/bitmap.h"

struct LoadedImage {
    std::optional<Bitmap> image;
    std::string error;  // why there is no image
};

LoadedImage read_pbm(const std::vector<std::uint8_t>& file);
LoadedImage read_png(const std::vector<std::uint8_t>& file);

// Reads the file and picks the reader by the first bytes.
LoadedImage load_image(const std::string& path);
