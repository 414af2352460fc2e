// ljprint's image readers and how it cuts an image into page rows.
#include <gtest/gtest.h>

#include <png.h>

#include <random>
#include <string>

#include "host/ljprint/image_file.h"
#include "host/ljprint/page_layout.h"

namespace {

// A literal passed here ends at its first zero byte, so the test files keep 0x00 out of their
// data.
std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

// The image as rows of "#" (black) and "." (white).
std::vector<std::string> picture(const Bitmap& image) {
    std::vector<std::string> rows;
    for (std::uint32_t y = 0; y < image.height; ++y) {
        std::string row;
        for (std::uint32_t x = 0; x < image.width; ++x) row += image.black(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

using Picture = std::vector<std::string>;

TEST(PbmReader, PlainAndRawGiveTheSameDots) {
    const Picture expected = {"#.#.......", ".#.......#"};
    // Plain P1 allows comments and digits run together without spaces. Raw P4 packs 8 dots a byte,
    // most significant bit first, so 10 dots take 2 bytes a row.
    const LoadedImage plain = read_pbm(bytes_of("P1\n# made by hand\n10 2\n1 0 1 0 0 0 0 0 0 0\n0100000001\n"));
    // Raw rows are two bytes; the six padding bits of each row are set and must be ignored.
    const LoadedImage raw = read_pbm(bytes_of("P4 10\t2\n\xA0\x3F\x40\x7F"));
    ASSERT_TRUE(plain.image) << plain.error;
    ASSERT_TRUE(raw.image) << raw.error;
    EXPECT_EQ(picture(*plain.image), expected);
    EXPECT_EQ(picture(*raw.image), expected);
    // The loader clears the padding bits: 0x3F keeps only its top two bits, giving 0x00, and 0x7F
    // gives 0x40.
    EXPECT_EQ(raw.image->bits, (std::vector<std::uint8_t>{0xA0, 0x00, 0x40, 0x40}));
}

TEST(PbmReader, RejectsMalformedFilesWithAReason) {
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"P2\n1 1\n0\n", "not a PBM"},
        {"P1\n", "size is missing"},
        {"P1\n0 5\n", "no dots"},
        {"P1 2 2 1", "shorter"},
        {"P1 2 1 1 2", "neither 0 nor 1"},
        {"P1 2 2 1 0 1 #\n", "fewer dots"},
        {"P4 100000 100000\n\xFF", "too large"},
        {"P4 16000 16000\n\xFF", "shorter"},
        {"P4 999999999 1\n", "larger than"},
        {"P4 8 1", "shorter"},
        {"P4 8 1x\xFF", "not followed by a blank"},
    };
    // Each error is matched by a substring of its message. 100000 × 100000 is refused by size
    // alone. 16000 × 16000 passes that check but needs 2000 × 16000 = 32,000,000 bytes, not the
    // one given.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const LoadedImage loaded = read_pbm(bytes_of(c.file));
        EXPECT_FALSE(loaded.image);
        EXPECT_NE(loaded.error.find(c.reason), std::string::npos) << loaded.error;
    }
}

// libpng's simplified API is called twice. The first call, with a null buffer, only reports the
// size needed; the second fills the vector, which is then trimmed to the bytes written. Stride 0
// packs the rows at width × channels.
std::vector<std::uint8_t> encode_png(const std::vector<std::uint8_t>& pixels, std::uint32_t width, std::uint32_t height,
                                     std::uint32_t format) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = width;
    png.height = height;
    png.format = format;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<std::uint8_t> file(size);
    EXPECT_TRUE(png_image_write_to_memory(&png, file.data(), &size, 0, pixels.data(), 0, nullptr));
    file.resize(size);
    return file;
}

TEST(PngReader, DotsDarkerThanMidGreyPrintBlackAndTransparencyIsPaper) {
    // Grey 127 prints black and 128 prints white, so the threshold falls between them.
    const LoadedImage grey = read_png(encode_png({0, 127, 128, 255}, 4, 1, PNG_FORMAT_GRAY));
    ASSERT_TRUE(grey.image) << grey.error;
    EXPECT_EQ(picture(*grey.image), Picture{"##.."});

    // Opaque dark red, transparent black, black at 94% cover over white paper.
    const LoadedImage rgba = read_png(encode_png({100, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 240}, 3, 1, PNG_FORMAT_RGBA));
    ASSERT_TRUE(rgba.image) << rgba.error;
    // The red-100 pixel prints black, the fully transparent pixel prints as paper whatever its
    // colour, and black at alpha 240 still prints black.
    EXPECT_EQ(picture(*rgba.image), Picture{"#.#"});

    const LoadedImage broken = read_png(bytes_of("\x89PNG\r\n\x1A\n garbage"));
    EXPECT_FALSE(broken.image);
    EXPECT_FALSE(broken.error.empty());
}

// 394 × 8 = 3152 bits, enough for the 3150 dots across.
constexpr PageGeometry LEDGER = {3150, 4800, 394};

TEST(PageLayout, CutsLeftToRightThenTopToBottom) {
    // One dot past a page each way adds a second column and a second row of pages: left 0 and
    // 3150, top 0 and 4800. That makes four tiles, taken across then down; an exact fit makes one.
    const PagePlan plan = plan_pages(Bitmap::blank(3151, 4801), LEDGER);
    ASSERT_EQ(plan.tiles.size(), 4u);
    const std::uint32_t expected[4][2] = {{0, 0}, {3150, 0}, {0, 4800}, {3150, 4800}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(plan.tiles[i].left, expected[i][0]);
        EXPECT_EQ(plan.tiles[i].top, expected[i][1]);
    }
    EXPECT_EQ(plan_pages(Bitmap::blank(3150, 4800), LEDGER).tiles.size(), 1u);
}

// Every dot of every page row against the image, on an image whose tiles start mid-byte.
TEST(PageLayout, PageRowsCarryExactlyTheTilesDots) {
    const PageGeometry small = {21, 3, 4};  // 21 dots across: tiles start at dots 0, 21, 42
    Bitmap image = Bitmap::blank(50, 4);
    // The fixed seed gives the same dots on every run.
    std::mt19937 random(7);
    for (std::uint32_t y = 0; y < image.height; ++y) {
        for (std::uint32_t x = 0; x < image.width; ++x) {
            if (random() & 1) image.set(x, y);
        }
    }
    const PagePlan plan = plan_pages(image, small);
    // 50 dots need 3 columns of 21 and 4 rows need 2 pages of 3, so 3 × 2 = 6 tiles.
    ASSERT_EQ(plan.tiles.size(), 6u);
    for (const PageTile& tile : plan.tiles) {
        for (std::uint32_t y = 0; y < small.rows; ++y) {
            std::uint8_t row[4];
            // Prefilling with 0xEE shows fill_page_row writes all 32 bits. Dots past 21 or past
            // the image's edge must come out 0.
            std::fill(std::begin(row), std::end(row), 0xEE);
            fill_page_row(image, small, tile, y, row);
            for (std::uint32_t x = 0; x < 32; ++x) {
                const bool inside =
                    x < small.dots_per_row && tile.left + x < image.width && tile.top + y < image.height;
                const bool expected = inside && image.black(tile.left + x, tile.top + y);
                // Dot x is bit 7 - x % 8 of byte x / 8, so dot 9 is bit 6 of byte 1.
                EXPECT_EQ((row[x / 8] >> (7 - x % 8)) & 1, expected ? 1 : 0)
                    << "tile at " << tile.left << "," << tile.top << " row " << y << " dot " << x;
            }
        }
    }
}

}  // namespace
