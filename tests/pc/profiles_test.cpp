/*
 * Checks the table of named machine profiles. Each name must resolve and build a machine with a
 * one-block DOS arena, and every mode must fit its card's video memory. The 8-bit packed modes a
 * driver would pick must sit where each profile places them. The emulator and low-memory profiles
 * are checked against their card and memory limits.
 */
#include <gtest/gtest.h>

#include <set>

#include "pc/machine.h"

namespace {

// This list must name every profile, since its length is compared with machine_profiles().
constexpr const char* PROFILE_NAMES[] = {
    "default", "window-b", "gran4k",        "split",   "no-winfunc", "wide-lines",     "vbe11",
    "vbe12",   "vbe30",    "bad-signature", "no-vbe",  "no-modes",   "get-mode-fails", "set-mode-fails",
    "no-xms",  "xms199",   "xms200",        "low-ext", "low-conv",   "dosbox-s3",      "dosbox-vbe12"};

struct Size {
    std::uint16_t width, height;
};
constexpr Size DRIVER_SIZES[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}};

// The first mode a driver would take for that size: VESA number, packed, 8 bits, one plane.
const pc::ModeProfile* driver_mode(const pc::MachineProfile& profile, Size size) {
    for (const pc::ModeProfile& mode : profile.card.modes) {
        // The first match in the card's mode list wins, so a profile's list order decides which
        // mode is found.
        if ((mode.number & 0x100) && mode.width == size.width && mode.height == size.height &&
            mode.bits_per_pixel == 8 && mode.planes == 1 && mode.memory_model == 4) {
            return &mode;
        }
    }
    return nullptr;
}

TEST(Profiles, EveryNameResolvesAndDescribesItself) {
    EXPECT_EQ(pc::machine_profiles().size(), std::size(PROFILE_NAMES));
    EXPECT_EQ(&pc::default_profile(), pc::find_profile("default"));
    EXPECT_EQ(pc::find_profile("nonesuch"), nullptr);
    for (const char* name : PROFILE_NAMES) {
        const pc::MachineProfile* profile = pc::find_profile(name);
        ASSERT_NE(profile, nullptr) << name;
        EXPECT_FALSE(profile->description.empty()) << name;
        pc::Machine machine(*profile);
        EXPECT_EQ(machine.arena().size(), 1u) << name;
    }
}

TEST(Profiles, EveryModeFitsInVideoMemory) {
    for (const pc::MachineProfile& profile : pc::machine_profiles()) {
        for (const pc::ModeProfile& mode : profile.card.modes) {
            // Bytes per line × height must not exceed the card's video memory.
            EXPECT_LE(std::uint32_t{mode.bytes_per_line} * mode.height, profile.card.video_memory_bytes)
                << profile.name << " mode " << mode.number;
            // A line must also hold its pixels: bytes per line × 8 must be at least width × bits
            // per pixel / planes.
            EXPECT_GE(mode.bytes_per_line * 8u, std::uint32_t{mode.width} * mode.bits_per_pixel / mode.planes)
                << profile.name << " mode " << mode.number;
        }
    }
}

TEST(Profiles, DriverModesAreWhereEachProfileSaysTheyAre) {
    // These are the padded line lengths in the wide-lines profile, one for each driver size in
    // order: 640 to 1024 use 1024 bytes, while 1280 and 1600 use 2048.
    constexpr std::uint16_t WIDE_LINES[] = {1024, 1024, 1024, 2048, 2048};
    for (std::size_t i = 0; i < std::size(DRIVER_SIZES); ++i) {
        const pc::ModeProfile* plain = driver_mode(pc::default_profile(), DRIVER_SIZES[i]);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->bytes_per_line, DRIVER_SIZES[i].width);
        EXPECT_EQ(driver_mode(*pc::find_profile("wide-lines"), DRIVER_SIZES[i])->bytes_per_line, WIDE_LINES[i]);
        EXPECT_EQ(driver_mode(*pc::find_profile("no-modes"), DRIVER_SIZES[i]), nullptr);
    }
}

TEST(Profiles, TheEmulatorsCardHasWindowAOnlyAndNo1600x1200) {
    const pc::MachineProfile& s3 = *pc::find_profile("dosbox-s3");
    // This loop covers every driver size except the last, 1600 × 1200, which this card lacks.
    for (std::size_t i = 0; i + 1 < std::size(DRIVER_SIZES); ++i) {
        const pc::ModeProfile* mode = driver_mode(s3, DRIVER_SIZES[i]);
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->bytes_per_line, DRIVER_SIZES[i].width);
        EXPECT_EQ(mode->win_a_attributes, pc::WIN_RW);
        EXPECT_EQ(mode->win_b_attributes, 0);
        EXPECT_EQ(mode->granularity_kb, 64);
        EXPECT_TRUE(mode->window_function);
    }
    EXPECT_EQ(driver_mode(s3, DRIVER_SIZES[4]), nullptr);
    EXPECT_EQ(s3.card.version_major, 2);
    EXPECT_EQ(pc::find_profile("dosbox-vbe12")->card.version_minor, 2);
}

TEST(Profiles, LowConventionalMemoryCannotHoldAModuleAndA64KBlock) {
    pc::Machine machine(*pc::find_profile("low-conv"));
    std::uint16_t module = 0;
    std::uint16_t largest = 0;
    ASSERT_EQ(machine.dos_allocate(0x070E, module, largest), 0);  // a 28 KB module image
    // 1000h paragraphs is 64 KB. The two extra paragraphs match what placing a block high with a
    // spacer takes in the DOS arena tests.
    EXPECT_LT(machine.dos_largest_free(), 0x1000 + 2);
}

}  // namespace
