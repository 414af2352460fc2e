// PNG through libpng: composed onto white paper, and a dot darker than mid-grey prints black.
#include <png.h>

#include "host/ljprint/image_file.h"

namespace {

// Grey levels 0 to 127 print black; 128 and above stay white.
constexpr std::uint8_t MID_GREY = 128;

LoadedImage failure(std::string why) { return {std::nullopt, std::move(why)}; }

// grey holds one byte per dot, row after row, with no padding. That matches the row stride of 0
// passed to png_image_finish_read, which tells libpng to use the minimal stride.
Bitmap threshold(const std::vector<std::uint8_t>& grey, std::uint32_t width, std::uint32_t height) {
    Bitmap image = Bitmap::blank(width, height);
    for (std::uint32_t y = 0; y < height; ++y) {
        // The multiply is done in size_t so large images do not overflow 32 bits.
        const std::uint8_t* source = grey.data() + static_cast<std::size_t>(y) * width;
        for (std::uint32_t x = 0; x < width; ++x) {
            if (source[x] < MID_GREY) image.set(x, y);
        }
    }
    return image;
}

}  // namespace

LoadedImage read_png(const std::vector<std::uint8_t>& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) {
        return failure(std::string("not a readable PNG file: ") + png.message);
    }
    // The bounds are checked before the full-size grey buffer is allocated.
    if (png.width > MAX_IMAGE_SIDE || png.height > MAX_IMAGE_SIDE ||
        std::uint64_t{png.width} * png.height > MAX_IMAGE_DOTS) {
        png_image_free(&png);
        return failure("PNG image is too large");
    }
    // Asking libpng for one grey byte per pixel makes it convert colour and compose any alpha over
    // the white background passed below.
    png.format = PNG_FORMAT_GRAY;
    std::vector<std::uint8_t> grey(PNG_IMAGE_SIZE(png));
    const png_color white = {255, 255, 255};
    if (!png_image_finish_read(&png, &white, grey.data(), 0, nullptr)) {
        // The message is copied before png_image_free is called.
        const std::string why = png.message;
        png_image_free(&png);
        return failure("PNG data is damaged: " + why);
    }
    return {threshold(grey, png.width, png.height), {}};
}
