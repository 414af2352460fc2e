// Binding, opening and closing the display, and the conventional-memory blocks.
#include <gtest/gtest.h>

#include "display/core/dos_services.h"
#include "display/core/driver_link.h"
#include "display/core/host_interface.h"
#include "tests/display/driver_fixture.h"

namespace {

using namespace vesadisp;
using test::DriverTest;

// Exact console text expected whenever init_driver prints its banner, CR LF ending included,
// compared against the whole console.
constexpr char BANNER_TEXT[] = "Quillmore's Tarvo 386+ VESA VBE 1.2+ Driver\r\n";

// One host magic word, whether init_driver must print the banner for it, and the EXT_CODE word
// expected in the link afterwards.
struct MagicCase {
    std::uint16_t magic;
    bool banner;
    std::uint16_t ext_code;  // the host put 0x7777 there beforehand
};

class InitDriverTest : public DriverTest, public ::testing::WithParamInterface<MagicCase> {};

// For each magic, boots with it and checks the console and every link field init_driver writes.
TEST_P(InitDriverTest, WritesTheLinkAndPrintsTheBannerByMagic) {
    const MagicCase c = GetParam();
    auto& s = boot("default", c.magic);
    // The console is emptied after boot, so only what init_driver itself prints is compared.
    machine().clear_console();
    // EXT_CODE is pre-set to 0x7777 so that a field init_driver leaves alone can be told from one
    // it writes.
    machine().write16(s.link().segment, link_field::EXT_CODE, 0x7777);

    // The link's far address is packed with the segment in the high 16 bits and the offset in the
    // low 16, e.g. segment 0x1234 and offset 0x0010 give 0x12340010; every case expects 1806 back.
    EXPECT_EQ(s.module().init_driver((std::uint32_t(s.link().segment) << 16) | s.link().offset), 1806);

    EXPECT_EQ(machine().console(), c.banner ? BANNER_TEXT : "");
    // Reads a 16-bit link field, the field constant serving as the offset within the link's
    // segment.
    const auto word = [&](std::uint16_t field) { return machine().read16(s.link().segment, field); };
    EXPECT_EQ(word(link_field::DRIVER_CODE), 13);
    // The entry-table field pair must form a far pointer to image::ENTRY_TABLE inside the loaded
    // module.
    EXPECT_EQ(word(link_field::ENTRY_TABLE_SEGMENT), s.module_segment());
    EXPECT_EQ(word(link_field::ENTRY_TABLE_OFFSET), image::ENTRY_TABLE);
    // HOST_MAGIC holds the magic passed at boot for every case, recognised or not.
    EXPECT_EQ(word(link_field::HOST_MAGIC), c.magic);
    // Only 0xA55A and 0xA55B get 16 written; for 0x0000 and 0xA55C the pre-set 0x7777 survives.
    EXPECT_EQ(word(link_field::EXT_CODE), c.ext_code);
}

// Test names use the magic in decimal, e.g. 0xA55A becomes magic_42330; only that first case runs
// without a banner.
INSTANTIATE_TEST_SUITE_P(HostMagic, InitDriverTest,
                         ::testing::Values(MagicCase{0xA55A, false, 16}, MagicCase{0xA55B, true, 16},
                                           MagicCase{0x0000, true, 0x7777}, MagicCase{0xA55C, true, 0x7777}),
                         [](const auto& info) { return "magic_" + std::to_string(info.param.magic); });

// alloc_high puts the block at the top of the largest free block and leaves the rest in one piece.
TEST_F(DriverTest, AllocHighPlacesTheBlockAtTheTopOfTheLargestFreeBlock) {
    boot();
    const std::uint16_t largest_before = machine().dos_largest_free();
    const auto free_before = machine().arena();
    // The arena's last block must be free (owner 0); its end marks where the allocated block
    // should sit.
    const pc::ArenaBlock top_free = free_before.back();
    ASSERT_EQ(top_free.owner, 0);

    FarPtr where{};
    // Asks for 0x100 paragraphs (4 KB); status 0 means success and fills where.
    ASSERT_EQ(alloc_high(0x100, where), 0);

    EXPECT_EQ(where.offset, 0);
    // One past the free block's last paragraph: its MCB paragraph plus its data paragraphs, e.g.
    // MCB at 0x9000 with 0x0FFF paragraphs ends at 0xA000.
    const std::uint32_t arena_end = top_free.mcb_segment + 1u + top_free.paragraphs;
    // The block ends at the top of the area, but for at most the one paragraph of a trailing MCB.
    EXPECT_GE(where.segment + 0x100u, arena_end - 1);
    EXPECT_LE(where.segment + 0x100u, arena_end);
    // The largest free block may shrink by the request plus at most two paragraphs of MCB
    // overhead, so the remainder stays in one piece.
    EXPECT_GE(machine().dos_largest_free(), largest_before - 0x100 - 2);
}

TEST_F(DriverTest, AllocHighFailsCleanlyWhenTheLargestBlockIsTooSmall) {
    boot();
    // Leave a largest free block of exactly N + 1 paragraphs: the spacer size wraps round.
    std::uint16_t seg = 0, largest = machine().dos_largest_free();
    const std::uint16_t n = 0x100;
    // The extra 1 covers the new block's own MCB paragraph, leaving exactly n + 1 = 0x101
    // paragraphs free, as the next line asserts.
    ASSERT_EQ(machine().dos_allocate(static_cast<std::uint16_t>(largest - (n + 1) - 1), seg, largest), 0);
    ASSERT_EQ(machine().dos_largest_free(), n + 1);
    const auto arena_before = machine().arena();

    // Preset to a distinct value so the test can show that a failure leaves it unwritten.
    FarPtr where{0x1234, 0x5678};
    // 8 is the DOS insufficient-memory error code.
    EXPECT_EQ(alloc_high(n, where), 8);
    EXPECT_EQ(where, (FarPtr{0x1234, 0x5678}));
    // A failed attempt must leave no spacer or partial block behind in the arena.
    EXPECT_EQ(machine().arena(), arena_before);
}

// A machine profile that makes open fail, and the exact message the console must show for it.
struct OpenCase {
    const char* profile;
    const char* message;
};

class OpenFailureTest : public DriverTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenFailureTest, PrintsItsMessageAndReportsFF) {
    const OpenCase c = GetParam();
    boot(c.profile);
    // Recorded so the test can show a failed open leaves the video mode as it was.
    const std::uint16_t mode_before = machine().current_mode();

    EXPECT_EQ(open(1), 0xFF);
    EXPECT_EQ(machine().console(), c.message);
    EXPECT_EQ(machine().current_mode(), mode_before);
    // No host buffer may remain allocated after the failure.
    EXPECT_TRUE(session().table().get_host_buffer().is_null());
    EXPECT_TRUE(machine().faults().empty());
}

// vbe11 and bad-signature share one message, so a wrong signature is reported like a version that
// is too old.
INSTANTIATE_TEST_SUITE_P(
    Messages, OpenFailureTest,
    ::testing::Values(OpenCase{"no-xms", "No XMS Driver installed!\r\n"},
                      OpenCase{"xms199", "XMS 2.0 or higher required!\r\n"},
                      OpenCase{"low-ext", "Not enough free extended memory to allocate frame buffer!\r\n"},
                      OpenCase{"low-conv", "Not enough free conventional memory to allocate transfer buffer!\r\n"},
                      OpenCase{"no-vbe", "No VBE detected!\r\n"}, OpenCase{"vbe11", "VBE 1.2 or higher required!\r\n"},
                      OpenCase{"bad-signature", "VBE 1.2 or higher required!\r\n"},
                      OpenCase{"no-modes", "Required video mode not available!\r\n"},
                      OpenCase{"get-mode-fails", "Failed to save current video mode!\r\n"},
                      OpenCase{"set-mode-fails", "Failed to set required video mode!\r\n"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so hyphens become underscores,
        // e.g. no-xms becomes no_xms.
        std::string name = info.param.profile;
        for (char& ch : name) ch = ch == '-' ? '_' : ch;
        return name;
    });

// In both memory-shortage profiles the failed open must hold no XMS block and give back every
// kilobyte it took.
TEST_F(DriverTest, MemoryFailuresLeaveNoExtendedMemoryHeld) {
    for (const char* profile : {"low-ext", "low-conv"}) {
        boot(profile);
        const std::uint32_t xms_free = machine().xms_free_kb();
        EXPECT_EQ(open(1), 0xFF) << profile;
        EXPECT_TRUE(machine().xms_blocks().empty()) << profile;
        EXPECT_EQ(machine().xms_free_kb(), xms_free) << profile;
    }
}

TEST_F(DriverTest, OpenSucceedsWithStatusZeroAndTheHostBuffer) {
    for (std::uint16_t scale : {0, 1, 2}) {
        boot();
        std::uint16_t segment = 0;
        ASSERT_EQ(open(scale, &segment), 0) << scale;
        EXPECT_EQ(segment, table().get_host_buffer().segment);
        // A scale table is allocated only when the scale is above 1; scales 0 and 1 leave it null.
        EXPECT_EQ(driver().blocks.scale_table.is_null(), scale <= 1) << scale;
        EXPECT_EQ(machine().console(), "");
        // 0x101 is the VESA 640x480 256-colour mode.
        EXPECT_EQ(machine().current_mode(), 0x101);
        ASSERT_EQ(machine().xms_blocks().size(), 1u);
        // Exactly one extended-memory block of 600 KB is held while open.
        EXPECT_EQ(machine().xms_blocks()[0].size_kb, 600u);
    }
}

TEST_F(DriverTest, OpenReportsDosError8WhenTheBuffersDoNotFit) {
    boot();
    // Room for the 64 KB transfer buffer but not for the 16 KB host buffer beside it.
    std::uint16_t seg = 0, largest = machine().dos_largest_free();
    // Leaves 0x1200 paragraphs: room for the 0x1000-paragraph (64 KB) transfer buffer but, with
    // MCB overhead, not for the 0x400-paragraph host buffer too.
    ASSERT_EQ(machine().dos_allocate(static_cast<std::uint16_t>(largest - 0x1000 - 0x200), seg, largest), 0);

    std::uint16_t segment = 0xBEEF;
    // Status 8 from DOS, and the output segment is not written on failure.
    EXPECT_EQ(open(1, &segment), 8);
    EXPECT_EQ(segment, 0xBEEF);  // not written
    EXPECT_TRUE(table().get_host_buffer().is_null());
    EXPECT_EQ(machine().current_mode(), 0x101);  // open all the same
}

TEST_F(DriverTest, ScaleTableFailureFreesTheHostBufferToo) {
    boot();
    std::uint16_t seg = 0, largest = machine().dos_largest_free();
    // Leaves room for the 64 KB transfer and 16 KB host buffers plus 0x800 paragraphs (32 KB),
    // enough to open at scale 1 but not for a scale-8 table.
    ASSERT_EQ(machine().dos_allocate(static_cast<std::uint16_t>(largest - 0x1000 - 0x400 - 0x800), seg, largest), 0);
    ASSERT_EQ(open(1), 0);
    EXPECT_FALSE(table().get_host_buffer().is_null());

    const FarPtr segment_out = session().host_alloc(2), status_out = session().host_alloc(1);
    // Both outputs are passed as far pointers into host memory: a word for the segment and a byte
    // for the status.
    table().alloc_buffers({segment_out}, 8, {status_out});
    EXPECT_EQ(session().read_byte(status_out), 8);
    // A failed scale table also frees the host buffer, so nothing of the attempt stays allocated.
    EXPECT_TRUE(table().get_host_buffer().is_null());
    EXPECT_TRUE(driver().blocks.scale_table.is_null());
}

TEST_F(DriverTest, SecondAllocBuffersKeepsTheHostBufferAndAddsTheScaleTable) {
    boot();
    std::uint16_t first = 0;
    ASSERT_EQ(open(1, &first), 0);
    const FarPtr segment_out = session().host_alloc(2), status_out = session().host_alloc(1);
    // Same scale 1: the segment reported is the existing host buffer's and no scale table appears.
    table().alloc_buffers({segment_out}, 1, {status_out});
    EXPECT_EQ(session().read_byte(status_out), 0);
    EXPECT_EQ(session().read_word(segment_out), first);
    EXPECT_TRUE(driver().blocks.scale_table.is_null());
    // A scale above 1 adds the scale table while the host buffer keeps its segment.
    table().alloc_buffers({segment_out}, 3, {status_out});
    EXPECT_EQ(session().read_word(segment_out), first);
    EXPECT_FALSE(driver().blocks.scale_table.is_null());
}

TEST_F(DriverTest, OpeningTwiceNeitherSetsTheModeAgainNorReallocates) {
    boot();
    ASSERT_EQ(open(2), 0);
    const auto arena_open = machine().arena();
    const auto xms_open = machine().xms_blocks();
    // A sentinel byte in video memory that any mode set would clear.
    machine().video_memory()[0] = 0x0E;  // a mode set would clear it
    const std::uint64_t bios_calls = machine().counters().video_bios_calls;

    table().set_colour(3);
    ASSERT_EQ(open(2), 0);
    EXPECT_EQ(machine().arena(), arena_open);
    EXPECT_EQ(machine().xms_blocks(), xms_open);
    EXPECT_EQ(machine().video_memory()[0], 0x0E);
    EXPECT_EQ(machine().counters().video_bios_calls, bios_calls);
    // Reopening resets the drawing state, so the colour set to 3 reads back as 15.
    EXPECT_EQ(table().get_colour(), 15);  // the drawing state starts again
}

TEST_F(DriverTest, CloseLeavesArenaXmsAndVideoModeAsBeforeOpen) {
    for (std::uint16_t scale : {1, 4}) {
        boot();
        // Both arena snapshots pass through test::coalesced before being compared.
        const auto arena = test::coalesced(machine().arena());
        const auto xms_free = machine().xms_free_kb();
        const std::uint16_t mode = machine().current_mode();

        ASSERT_EQ(open(scale), 0);
        table().close_display();

        EXPECT_EQ(test::coalesced(machine().arena()), arena);
        EXPECT_TRUE(machine().xms_blocks().empty());
        EXPECT_EQ(machine().xms_free_kb(), xms_free);
        EXPECT_EQ(machine().current_mode(), mode);
        EXPECT_TRUE(machine().faults().empty());
    }
}

// Close before any open, free_buffers twice and close twice must each leave arena, mode, XMS and
// fault list unchanged.
TEST_F(DriverTest, CallsOutOfOrderLeaveEverythingConsistent) {
    boot();
    const auto arena = test::coalesced(machine().arena());
    const std::uint16_t mode = machine().current_mode();
    table().close_display();  // before any open
    table().free_buffers();
    table().free_buffers();  // twice
    EXPECT_EQ(test::coalesced(machine().arena()), arena);
    EXPECT_EQ(machine().current_mode(), mode);

    ASSERT_EQ(open(1), 0);
    table().close_display();
    table().close_display();  // twice
    EXPECT_EQ(test::coalesced(machine().arena()), arena);
    EXPECT_TRUE(machine().xms_blocks().empty());
    EXPECT_TRUE(machine().faults().empty());
}

TEST_F(DriverTest, OpenAfterAFailedOpenKeepsWhatTheFirstAcquired) {
    boot("no-modes");
    ASSERT_EQ(open(1), 0xFF);
    ASSERT_EQ(machine().xms_blocks().size(), 1u);  // step 1 acquired memory, held until close
    machine().clear_console();
    // The second failed open prints its message again but reuses the XMS block from the first
    // rather than allocating another.
    EXPECT_EQ(open(1), 0xFF);
    EXPECT_EQ(machine().console(), "Required video mode not available!\r\n");
    EXPECT_EQ(machine().xms_blocks().size(), 1u);  // not allocated twice
    table().close_display();
    EXPECT_TRUE(machine().xms_blocks().empty());
    EXPECT_TRUE(machine().faults().empty());
}

TEST_F(DriverTest, ReleaseAndPrepareAgainDoesNotLookForTheXmsDriverTwice) {
    boot();
    ASSERT_EQ(open(1), 0);
    table().close_display();
    // The XMS driver stays found after close, so the next open does not search for it again.
    EXPECT_TRUE(driver().memory.xms_found);
    ASSERT_EQ(open(1), 0);
    EXPECT_EQ(machine().xms_blocks().size(), 1u);
}

// Every call that draws, made while no display is open.
void draw_everything(const EntryTable& t, FarPtr text, FarPtr counted, FarPtr bits) {
    // Arguments are all within the 640x480 screen, so any change seen comes from drawing without a
    // display, not from wild coordinates.
    t.set_window(0, 0, 639, 479);
    t.set_colour(15);
    t.draw_version();
    t.set_cursor(1, 10, 10);
    t.set_crosshair(1);
    t.draw_arc(50, 50, 60, 50, 50, 60, 10, 2);
    t.draw_long_arc(50, 50, 60, 50, 50, 60, 10, 2, 0);
    t.draw_bold_line(0, 0, 100, 100);
    t.draw_bold_line_by(10, 10);
    t.draw_oval(100, 100, 20, 10, 1);
    t.draw_oval_by(5, 5, 10, 20, 0);
    t.draw_dashed_line(0, 0, 300, 200);
    t.draw_dashed_line_by(10, 0);
    t.draw_dot_grid(10);
    t.draw_dot_grid_from(10, 3, 3);
    t.draw_line(0, 0, 639, 479);
    t.draw_line_by(-5, -5);
    t.draw_bitmap(FarBits{bits}, 2, 1, 5, 5, 7, 1, 0);
    t.draw_fixed_cstring_at(10, FarCString{text}, 20, 20);
    t.draw_fixed_cstring_by(10, FarCString{text}, 0, 10);
    t.draw_cstring_at(10, FarCString{text}, 20, 40, 2);
    t.draw_cstring_by(10, FarCString{text}, 0, 10, 2);
    t.draw_fixed_string_at(FarCountedString{counted}, 20, 60);
    t.draw_fixed_string_by(FarCountedString{counted}, 0, 10);
    t.draw_string_at(FarCountedString{counted}, 20, 80, 2);
    t.draw_string_by(FarCountedString{counted}, 0, 10, 2);
    t.draw_long_trace(0, 0, 100, 100, 9, 1);
    t.draw_long_circle(200, 200, 30, 1);
    t.clear_block(0, 0, 639, 479);
    t.fill_block(0, 0, 639, 479);
    t.invert_block(0, 0, 100, 100);
    // save_block comes before restore_block so the restore has a saved block to work from.
    t.save_block(0, 0, 100, 100);
    t.restore_block();
}

// Snapshots the first 640 KB byte by byte, linear address i read as segment i >> 4 and offset i &
// 15, e.g. 0x12345 is 0x1234:0005.
std::vector<std::uint8_t> conventional_memory(const pc::Machine& m) {
    std::vector<std::uint8_t> bytes(0xA0000);
    for (std::uint32_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = m.read8(static_cast<std::uint16_t>(i >> 4), static_cast<std::uint16_t>(i & 15));
    }
    return bytes;
}

// Without a mode, a TransferBuffer and a FrameBuffer, a drawing call would address segment 0 (the
// interrupt vectors) and move bytes between extended memory and memory the driver does not own.
TEST_F(DriverTest, DrawingWhileTheDisplayIsClosedTouchesNothing) {
    // Runs with no open ever made, and again after an open followed by a close.
    for (const bool opened_before : {false, true}) {
        boot();
        if (opened_before) {
            ASSERT_EQ(open(2), 0);
            table().close_display();
        }
        // The length-5 constructor keeps the terminating NUL in the bytes; counted starts with its
        // length byte 4.
        const FarPtr text = session().host_bytes(std::string("text\0", 5));
        const FarPtr counted = session().host_bytes("\x04text");
        const FarPtr bits = session().host_bytes("\xF0\xA5");
        // Snapshots are taken after the host bytes are placed, so only what the drawing calls
        // change is compared.
        const auto memory = conventional_memory(machine());
        const auto video = machine().video_memory();
        const pc::Counters before = machine().counters();

        draw_everything(table(), text, counted, bits);

        const pc::Counters& after = machine().counters();
        EXPECT_TRUE(conventional_memory(machine()) == memory) << "opened before: " << opened_before;
        EXPECT_TRUE(machine().video_memory() == video);
        EXPECT_EQ(after.xms_moves, before.xms_moves);
        // Bank switches by either route count, and their sum must not change.
        EXPECT_EQ(after.window_sets_int10 + after.window_sets_function,
                  before.window_sets_int10 + before.window_sets_function);
        EXPECT_TRUE(machine().faults().empty());
    }
}

}  // namespace
