// Bank and page addressing, single pixels, the row walk and the world-to-screen transform.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

#include "display/core/pixel.h"
#include "display/core/row_walk.h"
#include "tests/display/driver_fixture.h"

namespace {

using namespace vesadisp;
using test::DriverTest;

std::uint64_t window_sets(const pc::Counters& c) { return c.window_sets_int10 + c.window_sets_function; }

TEST_F(DriverTest, BankOneStartsAtPixel256Row102) {
    open_plain();
    EXPECT_EQ(screen_address(WRITE_WINDOW, 255, 102), (FarPtr{0xFFFF, 0xB000}));
    EXPECT_EQ(driver().video.write_bank, 0);
    EXPECT_EQ(screen_address(WRITE_WINDOW, 256, 102), (FarPtr{0x0000, 0xB000}));
    EXPECT_EQ(driver().video.write_bank, 1);
    EXPECT_EQ(machine().window_position(1), 1);
}

TEST_F(DriverTest, FourKilobyteGranularityPositionsBankThreeAt48) {
    open_plain("gran4k");
    screen_address(WRITE_WINDOW, 0, 3 * 65536 / 640 + 1);
    EXPECT_EQ(driver().video.write_bank, 3);
    EXPECT_EQ(machine().window_position(0), 48);
    EXPECT_EQ(counters().window_sets_int10, 1u);
}

TEST_F(DriverTest, OneSharedWindowServesBothSelectors) {
    open_plain("window-b");
    screen_address(WRITE_WINDOW, 0, 2 * 65536 / 640 + 1);
    const std::uint64_t sets = window_sets(counters());
    EXPECT_EQ(screen_address(READ_WINDOW, 10, 2 * 65536 / 640 + 1).segment, 0xA000);
    EXPECT_EQ(window_sets(counters()), sets);
}

TEST_F(DriverTest, FirstAccessesAfterTheModeSetPositionAndOnlyFetch) {
    open_plain();
    const pc::Counters before = counters();
    screen_address(WRITE_WINDOW, 0, 0);  // bank 0, but none is set yet
    EXPECT_EQ(window_sets(counters()), window_sets(before) + 1);
    EXPECT_EQ(counters().window_sets_function, before.window_sets_function + 1);

    frame_address(0, 0);
    EXPECT_EQ(counters().xms_moves, before.xms_moves + 1);  // fetch only: nothing to write back
    frame_address(5, 5);
    EXPECT_EQ(counters().xms_moves, before.xms_moves + 1);
    frame_address(0, 200);  // byte 128,000: another slot, still empty
    EXPECT_EQ(counters().xms_moves, before.xms_moves + 2);
    EXPECT_EQ(counters().xms_bytes_moved, before.xms_bytes_moved + 2 * CHUNK_BYTES);
}

// Chunk c of the copy lives in slot c % CACHE_SLOTS: a chunk 64 KB further on takes the slot, the
// old one is written back only if it was written, and a chunk a store covers whole is not fetched.
TEST_F(DriverTest, TheTransferBufferKeepsChunksOfTheCopyInTheirSlots) {
    open_plain();
    const std::uint16_t row_of_64k = 65536 / SCREEN_WIDTH + 1;  // row 103: byte 65,920, chunk 8 of 8 KB
    const auto moves = [&](const std::function<void()>& act) {
        const pc::Counters before = counters();
        act();
        return std::pair(counters().xms_moves - before.xms_moves, counters().xms_bytes_moved - before.xms_bytes_moved);
    };
    const std::uint64_t chunk = CHUNK_BYTES;
    // read only, then replaced: fetched, dropped without a write-back
    EXPECT_EQ(moves([] { RowWalk(0, 0).copy(); }), std::pair(std::uint64_t{1}, chunk));
    EXPECT_EQ(moves([&] { RowWalk(0, row_of_64k).copy(); }), std::pair(std::uint64_t{1}, chunk));
    // written, then replaced: the write-back and the fetch
    EXPECT_EQ(moves([&] { RowWalk(0, row_of_64k).store(3); }), std::pair(std::uint64_t{0}, std::uint64_t{0}));
    EXPECT_EQ(moves([] { RowWalk(0, 0).copy(); }), std::pair(std::uint64_t{2}, 2 * chunk));
    EXPECT_EQ(session().copy_pixel(0, row_of_64k), 3);
    // a walk that passes over chunks without touching them moves nothing
    EXPECT_EQ(moves([&] {
                  RowWalk walk(0, 100);
                  for (int row = 0; row < 20; ++row) walk.step_down();
              }),
              std::pair(std::uint64_t{0}, std::uint64_t{0}));
    // A clear of the 640x480 picture, chunks 0 to 37 of 8 KB: it fetches only chunk 37, which it
    // covers in part (the save surface starts inside it); chunk 0 is already there, written.
    // Each time it enters a slot that holds a written chunk, that chunk goes back in one move with
    // the written chunks after it in the copy and in the buffer: chunks 0-7, 8-15, 16-23, 24-31.
    table().set_colour(5);
    EXPECT_EQ(moves([&] { table().fill_block(0, 0, SCREEN_WIDTH - 1, 0); }),
              std::pair(std::uint64_t{0}, std::uint64_t{0}));
    EXPECT_EQ(moves([&] { table().clear_block(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1); }),
              std::pair(std::uint64_t{4 + 1}, 4 * 65536 + chunk));
    expect_screen_equals_copy();
}

TEST_F(DriverTest, FrameAddressReachesTheSaveSurface) {
    open_plain();
    const FarPtr p = frame_address(0, SCREEN_HEIGHT);
    const std::uint16_t chunk = 640u * 480 / CHUNK_BYTES;
    EXPECT_EQ(driver().pixels.slot_tags[chunk % CACHE_SLOTS], chunk << 1 | SLOT_DIRTY);
    EXPECT_EQ(p.offset, 640u * 480 % 65536);
    EXPECT_EQ(p.segment, driver().memory.transfer_buffer.segment);
}

TEST_F(DriverTest, PlotCombinesByTheWriteMode) {
    open_plain();
    const FarPtr copy = frame_address(3, 4);
    machine().write8(copy.segment, copy.offset, 0x05);  // copy 5, screen 0

    table().set_colour(0);
    plot_pixel(3, 4);  // OR with 0: the copy's value reaches the screen
    EXPECT_EQ(session().screen_pixel(3, 4), 5);
    EXPECT_EQ(session().copy_pixel(3, 4), 5);

    table().set_colour(10);
    plot_pixel(3, 4);
    EXPECT_EQ(session().screen_pixel(3, 4), 15);

    table().set_mode_xor();
    table().set_colour(12);
    plot_pixel(3, 4);
    EXPECT_EQ(session().screen_pixel(3, 4), 3);
    plot_pixel(3, 4);
    EXPECT_EQ(session().screen_pixel(3, 4), 15);
    EXPECT_EQ(session().copy_pixel(3, 4), 15);
}

TEST_F(DriverTest, PlotClippedKeepsInsideTheClipRectangle) {
    open_plain();
    PixelState& p = driver().pixels;
    std::tie(p.clip_x_low, p.clip_x_high, p.clip_y_low, p.clip_y_high) = std::tuple(10, 20, 30, 40);
    table().set_colour(9);
    for (const auto& [x, y] : std::vector<std::pair<Word, Word>>{{9, 30}, {21, 30}, {10, 29}, {10, 41}, {-1, -1}}) {
        plot_clipped(x, y);
    }
    plot_clipped(10, 30);
    plot_clipped(20, 40);
    int lit = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 30; ++x) lit += session().screen_pixel(x, y) != 0;
    }
    EXPECT_EQ(lit, 2);
    EXPECT_EQ(session().screen_pixel(10, 30), 9);
    EXPECT_EQ(session().screen_pixel(20, 40), 9);
}

TEST_F(DriverTest, ToScreenMapsThroughWindowScaleAndOffset) {
    open_plain("default", 2);
    table().set_window(100, 200, 2000, 2000);
    table().set_screen_offset(10, 20);
    Word x = 90, y = 150;  // below the low corner, scale 1: no table lookup
    to_screen(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, -30);

    table().set_scale(2);
    x = 105;
    y = 211;
    to_screen(x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 25);

    x = 95;
    y = 205;
    to_screen_signed(x, y);
    EXPECT_EQ(x, 10 - 2);
    EXPECT_EQ(y, 20 + 2);
}

TEST_F(DriverTest, RowWalkCrossesBanksAndPagesWithoutGapOrRepeat) {
    for (const char* profile : {"default", "gran4k", "wide-lines", "split"}) {
        open_plain(profile);
        table().set_mode_xor();
        table().set_colour(1);
        // A band of rows around the end of bank 1 and page 1, walked as a block.
        const std::uint16_t top = 100, height = 110, left = 3, width = 630;
        RowWalk walk(left, top);
        for (std::uint16_t row = 0; row < height; ++row) {
            for (std::uint16_t col = 0; col < width; ++col) {
                walk.plot();
                if (col + 1 < width) walk.step_right();
            }
            if (row + 1 < height) walk.next_row(width);
        }
        for (int y = top - 1; y <= top + height; ++y) {
            for (int x : {0, 2, 3, 300, 632, 633, 639}) {
                const bool inside = y >= top && y < top + height && x >= left && x < left + width;
                ASSERT_EQ(session().screen_pixel(x, y), inside ? 1 : 0) << profile << " at " << x << "," << y;
            }
        }
        expect_screen_equals_copy();
    }
}

TEST_F(DriverTest, RowWalkStepsDownAcrossBanks) {
    open_plain("wide-lines");
    table().set_colour(6);
    RowWalk walk(600, 0);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        walk.plot();
        if (y + 1 < SCREEN_HEIGHT) walk.step_down();
    }
    for (int y = 0; y < SCREEN_HEIGHT; ++y) ASSERT_EQ(session().screen_pixel(600, y), 6) << y;
    expect_screen_equals_copy();
}

// Glyph cells and bitmaps pick their bit by the column and row the walk hands over: each pixel of
// a block across the bank and page boundary of row 102 gets a value made of its own position.
TEST_F(DriverTest, WalksHandEachPixelItsColumnAndRow) {
    open_plain();
    const std::uint16_t left = 250, top = 100, width = 20, height = 5;
    const auto value = [](int col, int row) { return static_cast<std::uint8_t>(1 + col + 21 * row); };
    RowWalk block(left, top);
    walk_rectangle(block, width, height,
                   [&](RowWalk& w, std::uint16_t col, std::uint16_t row) { w.store(value(col, row)); });
    RowWalk column(600, top);
    walk_column(column, height,
                [&](RowWalk& w, std::uint16_t col, std::uint16_t row) { w.store(value(col + width, row)); });
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            ASSERT_EQ(session().screen_pixel(left + col, top + row), value(col, row)) << col << "," << row;
        }
        ASSERT_EQ(session().screen_pixel(600, top + row), value(width, row)) << row;
    }
    expect_screen_equals_copy();
}

}  // namespace

namespace {

// What a walk leaves: the screen over rows 99 to 210 (a band around the end of bank 1 and page 1)
// and the window positionings and XMS moves it took.
struct WalkResult {
    std::vector<std::uint8_t> screen;
    std::uint64_t window_sets, xms_moves;
    bool operator==(const WalkResult&) const = default;
};

}  // namespace

// The runs and column runs work a bank or page at a time; they must leave the pixels and take the
// positionings and moves of the pixel-by-pixel walk they replace, on cards whose banks and lines
// differ.
TEST_F(DriverTest, RunsAndColumnsMatchThePixelByPixelWalk) {
    const std::uint16_t top = 100, height = 110, left = 3, width = 630, column_x = 601;
    using Walk = std::function<void(RowWalk&)>;
    const auto band = [&](const Walk& row_by_runs, const Walk& row_by_pixels, bool runs) {
        RowWalk walk(left, top);
        for (std::uint16_t row = 0; row < height; ++row) {
            (runs ? row_by_runs : row_by_pixels)(walk);
            if (row + 1 < height) walk.next_row(width);
        }
    };
    const auto pixel_by_pixel = [&](const std::function<void(RowWalk&)>& each) {
        return [=](RowWalk& w) {
            for (std::uint16_t col = 0; col < width; ++col) {
                each(w);
                if (col + 1 < width) w.step_right();
            }
        };
    };
    struct Case {
        const char* what;
        std::function<void(bool runs)> draw;
    };
    const Case cases[] = {
        {"store",
         [&](bool runs) {
             band([&](RowWalk& w) { w.store_run(width, 7); }, pixel_by_pixel([](RowWalk& w) { w.store(7); }), runs);
         }},
        {"plot",
         [&](bool runs) {
             band([&](RowWalk& w) { w.plot_run(width); }, pixel_by_pixel([](RowWalk& w) { w.plot(); }), runs);
         }},
        {"invert",
         [&](bool runs) {
             band([&](RowWalk& w) { w.invert_run(width, 0x0F); },
                  pixel_by_pixel([](RowWalk& w) { w.store(w.copy() ^ 0x0F); }), runs);
         }},
        {"column",
         [&](bool runs) {
             RowWalk walk(column_x, top);
             if (runs) return walk.plot_down(height);
             for (std::uint16_t row = 0; row < height; ++row) {
                 walk.plot();
                 if (row + 1 < height) walk.step_down();
             }
         }},
    };
    for (const char* profile : {"default", "gran4k", "wide-lines", "split"}) {
        for (const Case& c : cases) {
            const auto result = [&](bool runs) {
                open_plain(profile);
                table().set_mode_xor();
                table().set_colour(5);
                table().fill_block(0, top + 20, SCREEN_WIDTH - 1, top + 30);  // something to combine with
                const pc::Counters before = counters();
                c.draw(runs);
                WalkResult r{
                    {}, window_sets(counters()) - window_sets(before), counters().xms_moves - before.xms_moves};
                for (int y = top - 1; y <= top + height; ++y) {
                    for (int x = 0; x < SCREEN_WIDTH; ++x) r.screen.push_back(session().screen_pixel(x, y));
                }
                expect_screen_equals_copy();
                return r;
            };
            const WalkResult by_pixels = result(false);
            EXPECT_TRUE(result(true) == by_pixels) << profile << ", " << c.what;
        }
    }
}
