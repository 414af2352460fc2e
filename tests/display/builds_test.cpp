// Compiled once per resolution build: what differs between the builds.
#include <gtest/gtest.h>

#include "display/core/ext_memory.h"
#include "display/core/pixel.h"
#include "host/vesahost/picture.h"
#include "tests/display/driver_fixture.h"

namespace {

using namespace vesadisp;
using test::DriverTest;

struct BlockSize {
    std::uint16_t width;
    std::uint32_t kilobytes;
    std::uint16_t pages;
};
constexpr BlockSize BLOCK_SIZES[] = {
    {640, 600, 10}, {800, 938, 15}, {1024, 1536, 24}, {1280, 2560, 40}, {1600, 3750, 59},
};

TEST_F(DriverTest, AsksForBothSurfacesRoundedToKilobytes) {
    boot();
    ASSERT_EQ(open(1), 0);
    ASSERT_EQ(machine().xms_blocks().size(), 1u);
    for (const BlockSize& b : BLOCK_SIZES) {
        if (b.width != SCREEN_WIDTH) continue;
        EXPECT_EQ(machine().xms_blocks()[0].size_kb, b.kilobytes);
        EXPECT_EQ(FRAME_PAGES, b.pages);
    }
}

// The first and last pixel of every bank of the screen and of every page of the picture, in
// address order.
std::vector<std::pair<std::uint16_t, std::uint16_t>> bank_and_page_edges(std::uint32_t bytes_per_line) {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> points;
    const auto add = [&](std::uint32_t linear, std::uint32_t stride) {
        const std::uint32_t y = linear / stride, x = linear % stride;
        if (y < SCREEN_HEIGHT && x < SCREEN_WIDTH) points.emplace_back(x, y);
    };
    for (std::uint32_t edge = 65536; edge < bytes_per_line * SCREEN_HEIGHT; edge += 65536) {
        add(edge - 1, bytes_per_line);
        add(edge, bytes_per_line);
    }
    for (std::uint32_t edge = 65536; edge < 1ul * SCREEN_WIDTH * SCREEN_HEIGHT; edge += 65536) {
        add(edge - 1, SCREEN_WIDTH);
        add(edge, SCREEN_WIDTH);
    }
    points.emplace_back(0, 0);
    points.emplace_back(SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    std::sort(points.begin(), points.end(),
              [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

class EveryCardTest : public DriverTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryCardTest, PlotsInEveryBankAndPageKeepScreenAndCopyEqual) {
    open_plain(GetParam());
    table().set_colour(13);
    const auto points = bank_and_page_edges(driver().video.bytes_per_line);
    for (const auto& [x, y] : points) plot_pixel(x, y);
    // Again in reverse, so that pages are also written back going down.
    table().set_mode_xor();
    table().set_colour(1);
    for (auto it = points.rbegin(); it != points.rend(); ++it) plot_pixel(it->first, it->second);

    for (const auto& [x, y] : points) ASSERT_EQ(session().screen_pixel(x, y), 12) << x << "," << y;
    expect_screen_equals_copy();
    EXPECT_TRUE(machine().faults().empty());
    table().close_display();
    EXPECT_TRUE(machine().faults().empty());
}

INSTANTIATE_TEST_SUITE_P(Cards, EveryCardTest,
                         ::testing::Values("default", "window-b", "gran4k", "split", "no-winfunc", "wide-lines",
                                           "vbe12", "vbe30", "xms200"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name) ch = ch == '-' ? '_' : ch;
                             return name;
                         });

class CrossingTest : public DriverTest, public ::testing::WithParamInterface<const char*> {};

// Lines and runs over every bank and page boundary: each pixel written once, none missed.
TEST_P(CrossingTest, LinesAndBlocksCrossBanksAndPagesWithoutGapOrRepeat) {
    open_plain(GetParam());
    table().set_mode_xor();
    table().set_colour(1);
    const Word right = SCREEN_WIDTH - 1, bottom = SCREEN_HEIGHT - 1;
    for (Word y = 0; y <= bottom; y += 3) table().draw_line(0, y, right, y);
    table().draw_line(5, 0, 5, bottom);
    table().draw_dashed_line(right, 0, right, bottom);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        const int row = y % 3 == 0 ? 1 : 0;
        const int dash = ((bottom - y) & 2) == 0 ? 1 : 0;  // counted from the bottom end
        ASSERT_EQ(session().screen_pixel(0, y), row) << y;
        ASSERT_EQ(session().screen_pixel(SCREEN_WIDTH / 2, y), row) << y;
        ASSERT_EQ(session().screen_pixel(5, y), row ^ 1) << y;
        ASSERT_EQ(session().screen_pixel(right, y), row ^ dash) << y;
    }
    expect_screen_equals_copy();

    table().invert_block(0, 0, right, bottom);
    table().invert_block(3, 3, right - 3, bottom - 3);
    EXPECT_EQ(session().screen_pixel(2, 4), 0x0F);  // inverted once
    EXPECT_EQ(session().screen_pixel(3, 3), 1);     // inverted twice
    EXPECT_EQ(session().screen_pixel(5, 2), 0x0E);  // the column, inverted once
    expect_screen_equals_copy();
    EXPECT_TRUE(machine().faults().empty());
}

INSTANTIATE_TEST_SUITE_P(Cards, CrossingTest, ::testing::Values("default", "gran4k", "wide-lines", "window-b"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name) ch = ch == '-' ? '_' : ch;
                             return name;
                         });

// A full-screen block costs one positioning per bank and one fetch per chunk of the copy, plus a
// write-back per slotful of chunks but the last, which stays in the TransferBuffer: entering a
// written slot writes it back together with the written chunks after it.
TEST_F(DriverTest, FullScreenBlockCostsOnePositioningPerBankAndOneFetchPerChunk) {
    open_plain();
    const std::uint32_t banks = (1ul * driver().video.bytes_per_line * SCREEN_HEIGHT + 65535) / 65536;
    const std::uint32_t chunks = (1ul * SCREEN_WIDTH * SCREEN_HEIGHT + CHUNK_BYTES - 1) / CHUNK_BYTES;
    const pc::Counters before = counters();
    table().fill_block(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    EXPECT_EQ(counters().window_sets_function - before.window_sets_function, banks);
    EXPECT_EQ(counters().xms_moves - before.xms_moves, chunks + (chunks - 1) / CACHE_SLOTS);
}

TEST_F(DriverTest, TheLastChunkMovesStayInsideTheBlock) {
    open_plain();
    // The last two chunks written (neighbours in the buffer: the last is in no build in slot 0),
    // then a chunk that takes the first one's slot: both go back in one move, which ends with the
    // block as the fetch of the last did. The block ends inside the last chunk in some builds.
    const std::uint32_t last_byte = 2ul * SCREEN_WIDTH * SCREEN_HEIGHT - 1;
    const std::uint32_t last_chunk = last_byte / CHUNK_BYTES;
    ASSERT_NE(last_chunk % CACHE_SLOTS, 0u);
    const auto write_at = [](std::uint32_t byte) {
        frame_address(static_cast<std::uint16_t>(byte % SCREEN_WIDTH), static_cast<std::uint16_t>(byte / SCREEN_WIDTH));
    };
    write_at((last_chunk - 1) * CHUNK_BYTES);
    write_at(last_byte);
    write_at((last_chunk - 1 - CACHE_SLOTS) * CHUNK_BYTES);
    EXPECT_TRUE(machine().faults().empty());
    const std::uint32_t last_chunk_bytes = FRAME_BLOCK_BYTES - last_chunk * CHUNK_BYTES;
    EXPECT_EQ(counters().xms_moves, 4u);  // three fetches, one write-back
    EXPECT_EQ(counters().xms_bytes_moved, 3u * CHUNK_BYTES + 2 * last_chunk_bytes);
}

class PointerCrossingTest : public DriverTest, public ::testing::WithParamInterface<const char*> {};

// The arrow and its crosshair shown across every bank and page boundary, over XOR-drawn content,
// and taken away again: screen and copy come back exactly.
TEST_P(PointerCrossingTest, ShowingAndHidingAcrossBanksAndPagesRestoresThePicture) {
    open_plain(GetParam());
    table().set_colour(3);
    table().fill_block(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    table().set_mode_xor();
    table().set_colour(12);
    for (Word x = 0; x < SCREEN_WIDTH; x += 50) table().draw_line(x, 0, static_cast<Word>(x + 300), SCREEN_HEIGHT - 1);
    table().set_mode_or();
    const auto screen_before = host::screen_picture(session())->pixels;
    const auto copy_before = host::copy_picture(session())->pixels;

    for (std::uint8_t crosshair : {0, 1}) {
        table().set_crosshair(crosshair);
        for (const auto& [x, y] : bank_and_page_edges(driver().video.bytes_per_line)) {
            // The tip a few pixels before the boundary, so that the arrow straddles it.
            const Word px = static_cast<Word>(std::max(0, x - 3)), py = static_cast<Word>(std::max(0, y - 7));
            table().set_cursor(1, px, py);
            ASSERT_EQ(session().screen_pixel(px, py), 0x0F) << px << "," << py;
            ASSERT_EQ(session().copy_pixel(px, py), 0x0F) << px << "," << py;
        }
        expect_screen_equals_copy();
        table().set_cursor(0, 0, 0);
        EXPECT_EQ(host::screen_picture(session())->pixels, screen_before) << "crosshair " << int(crosshair);
        EXPECT_EQ(host::copy_picture(session())->pixels, copy_before) << "crosshair " << int(crosshair);
    }
    EXPECT_TRUE(machine().faults().empty());
}

INSTANTIATE_TEST_SUITE_P(Cards, PointerCrossingTest, ::testing::Values("default", "gran4k", "split", "wide-lines"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& ch : name) ch = ch == '-' ? '_' : ch;
                             return name;
                         });

}  // namespace
