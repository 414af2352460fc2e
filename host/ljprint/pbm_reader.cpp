// Portable bitmaps, plain (P1) and raw (P4): 1 is black, as in PCL.
#include <cctype>

#include "host/ljprint/image_file.h"

namespace {

// A cursor over the whole file, starting just past the two-byte magic number. It holds a
// reference, so the vector must outlive the scanner; read_pbm checks that the file has at least
// two bytes before building one.
class PbmScanner {
public:
    explicit PbmScanner(const std::vector<std::uint8_t>& file) : file_(file) {}

    // Skips blanks and "#" comments, which may stand between any two header fields.
    void skip_blanks() {
        while (at_ < file_.size()) {
            // A comment runs up to its newline but not past it; the newline is then skipped as a
            // blank on the next turn of the loop.
            if (file_[at_] == '#') {
                while (at_ < file_.size() && file_[at_] != '\n') ++at_;
            } else if (std::isspace(file_[at_])) {
                ++at_;
            } else {
                return;
            }
        }
    }

    // Reads one decimal field after any blanks. It returns nullopt when no digit is found or when
    // the value passes MAX_IMAGE_SIDE.
    std::optional<std::uint32_t> number() {
        skip_blanks();
        std::uint64_t value = 0;
        const std::size_t start = at_;
        while (at_ < file_.size() && std::isdigit(file_[at_])) {
            value = value * 10 + (file_[at_++] - '0');
            // Checking inside the loop keeps the 64-bit value from ever wrapping, however many
            // digits follow. Leading zeros are harmless: "0012" gives 12.
            if (value > MAX_IMAGE_SIDE) return std::nullopt;
        }
        if (at_ == start) return std::nullopt;
        return static_cast<std::uint32_t>(value);
    }

    bool at_end() const { return at_ >= file_.size(); }
    // There is no bounds check here; callers test at_end() or left() first.
    std::uint8_t next() { return file_[at_++]; }
    std::size_t left() const { return file_.size() - at_; }
    const std::uint8_t* here() const { return file_.data() + at_; }

private:
    const std::vector<std::uint8_t>& file_;
    std::size_t at_ = 2;  // after the magic number
};

LoadedImage failure(std::string why) { return {std::nullopt, std::move(why)}; }

LoadedImage read_raw_raster(PbmScanner& scan, Bitmap image) {
    // Exactly one blank separates the header from the raster.
    if (scan.at_end() || !std::isspace(scan.next())) return failure("PBM header is not followed by a blank");
    if (scan.left() < image.bits.size()) return failure("PBM raster is shorter than its size says");
    const std::uint8_t* raster = scan.here();
    // Clears the padding bits after the last dot of each row so they do not print black. For
    // example, width 10 gives 10 % 8 = 2, and 0xFF00 >> 2 = 0x3FC0 cut to a byte is 0xC0, which
    // keeps the two leftmost bits. A width that is a multiple of 8 keeps the whole byte.
    const std::uint8_t tail_mask = image.width % 8 ? static_cast<std::uint8_t>(0xFF00u >> (image.width % 8)) : 0xFF;
    for (std::uint32_t y = 0; y < image.height; ++y) {
        std::uint8_t* row = image.row(y);
        for (std::size_t i = 0; i < image.stride; ++i) row[i] = raster[y * image.stride + i];
        row[image.stride - 1] &= tail_mask;
    }
    return {std::move(image), {}};
}

// Each dot is a single '0' or '1' character, and blanks or comments may stand between any two
// dots. Because dots are taken one character at a time, "11" counts as two dots. The bitmap starts
// blank, so only the 1s need setting.
LoadedImage read_plain_raster(PbmScanner& scan, Bitmap image) {
    for (std::uint32_t y = 0; y < image.height; ++y) {
        for (std::uint32_t x = 0; x < image.width; ++x) {
            scan.skip_blanks();
            if (scan.at_end()) return failure("PBM has fewer dots than its size says");
            const std::uint8_t dot = scan.next();
            if (dot != '0' && dot != '1') return failure("PBM dot is neither 0 nor 1");
            if (dot == '1') image.set(x, y);
        }
    }
    return {std::move(image), {}};
}

}  // namespace

// Checks the magic number, reads the width and then the height, bounds both, makes a cheap length
// check, and only then allocates the bitmap and hands it to the raw or plain reader.
LoadedImage read_pbm(const std::vector<std::uint8_t>& file) {
    if (file.size() < 2 || file[0] != 'P' || (file[1] != '1' && file[1] != '4')) {
        return failure("not a PBM file (P1 or P4)");
    }
    const bool raw = file[1] == '4';
    PbmScanner scan(file);
    const auto width = scan.number();
    const auto height = scan.number();
    if (!width || !height) return failure("PBM size is missing or larger than 131072 dots");
    if (*width == 0 || *height == 0) return failure("PBM image has no dots");
    // The product is taken in 64 bits so that two large sides cannot wrap.
    if (std::uint64_t{*width} * *height > MAX_IMAGE_DOTS) return failure("PBM image is too large");
    // Every dot needs at least a bit (P4) or a character (P1): check before allocating.
    const std::uint64_t needed = raw ? (std::uint64_t{*width} + 7) / 8 * *height : std::uint64_t{*width} * *height;
    // This is a lower bound, taken before any allocation. For example, a 10 by 3 P4 image needs
    // (10 + 7) / 8 = 2 bytes per row, so 6 bytes; as P1 it needs 30 characters. The raster readers
    // check the exact length.
    if (scan.left() < needed) return failure("PBM file is shorter than its size says");

    Bitmap image = Bitmap::blank(*width, *height);
    return raw ? read_raw_raster(scan, std::move(image)) : read_plain_raster(scan, std::move(image));
}
