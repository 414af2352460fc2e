/*
 * Builds the fixed catalogue of machine profiles once and serves it by name. Each profile starts
 * from default_machine, whose card gets one ModeProfile per DEFAULT_MODES shape through
 * default_mode. variant then renames that copy and applies one change, often to every mode through
 * for_each_mode. machine_profiles keeps the list built by build_profiles in a function-local
 * static. find_profile and default_profile read that same vector, so the pointers and references
 * they return stay valid for the rest of the program.
 */
#include <algorithm>
#include <bit>
#include <functional>

#include "pc/profile.h"

namespace pc {
namespace {

// The size and format of one mode; default_mode derives every other ModeProfile field from it.
struct ModeShape {
    std::uint16_t number;
    std::uint16_t width;
    std::uint16_t height;
    std::uint8_t bits_per_pixel;
    std::uint8_t planes;
    std::uint8_t memory_model;
};

constexpr std::uint8_t PLANAR = 3;
constexpr std::uint8_t PACKED = 4;
constexpr std::uint8_t DIRECT = 6;

// The default card's list, in list order: modes a driver must pass over come before the five
// 256-colour resolutions (a VGA mode without bit 8, a size no build asks for, right sizes with
// the wrong depth or memory model).
constexpr ModeShape DEFAULT_MODES[] = {
    {0x013, 320, 200, 8, 1, PACKED},   {0x100, 640, 400, 8, 1, PACKED},    {0x111, 640, 480, 16, 1, DIRECT},
    {0x102, 800, 600, 4, 4, PLANAR},   {0x101, 640, 480, 8, 1, PACKED},    {0x103, 800, 600, 8, 1, PACKED},
    {0x104, 1024, 768, 4, 4, PLANAR},  {0x105, 1024, 768, 8, 1, PACKED},   {0x106, 1280, 1024, 4, 4, PLANAR},
    {0x107, 1280, 1024, 8, 1, PACKED}, {0x11F, 1600, 1200, 16, 1, DIRECT}, {0x120, 1600, 1200, 8, 1, PACKED},
};

// The five 256-colour modes; no-modes removes exactly these numbers from the default list.
constexpr std::uint16_t DRIVER_MODES[] = {0x101, 0x103, 0x105, 0x107, 0x120};

// Bytes of one unpadded scan line. Planar modes count one plane at one bit per pixel, so 800x600
// gives 100. Packed and direct modes count every bit, so 640x480 at 16 bits gives 1280.
std::uint16_t natural_bytes_per_line(const ModeShape& shape) {
    if (shape.memory_model == PLANAR) return static_cast<std::uint16_t>(shape.width / 8);
    return static_cast<std::uint16_t>(shape.width * shape.bits_per_pixel / 8);
}

// Both windows are read/write, A at A000h and B at B000h, 64 KB in size with 64 KB granularity, so
// one position step moves a window by its whole size.
ModeProfile default_mode(const ModeShape& shape) {
    ModeProfile mode;
    mode.number = shape.number;
    mode.win_a_attributes = WIN_RW;
    mode.win_a_segment = 0xA000;
    mode.win_b_attributes = WIN_RW;
    mode.win_b_segment = 0xB000;
    mode.granularity_kb = 64;
    mode.window_size_kb = 64;
    mode.window_function = true;
    mode.bytes_per_line = natural_bytes_per_line(shape);
    mode.width = shape.width;
    mode.height = shape.height;
    mode.planes = shape.planes;
    mode.bits_per_pixel = shape.bits_per_pixel;
    mode.memory_model = shape.memory_model;
    return mode;
}

MachineProfile default_machine() {
    MachineProfile profile;
    profile.name = "default";
    profile.description = "VBE 2.0, windows A and B read/write, 64 KB granularity, window function, 8 MB";
    for (const ModeShape& shape : DEFAULT_MODES) profile.card.modes.push_back(default_mode(shape));
    return profile;
}

// The default machine with one change.
MachineProfile variant(const char* name, const char* description, const std::function<void(MachineProfile&)>& change) {
    // A fresh copy each time, so one variant's change never reaches another profile.
    MachineProfile profile = default_machine();
    profile.name = name;
    profile.description = description;
    change(profile);
    return profile;
}

// Edits modes in place in list order, entry 013h included, though the card never maps windows in
// that mode.
void for_each_mode(MachineProfile& profile, const std::function<void(ModeProfile&)>& change) {
    for (ModeProfile& mode : profile.card.modes) change(mode);
}

// What the emulator's S3 card offers: VBE 2.0, 2 MB, window A only (read/write, A000h, 64 KB
// granularity) with its window function, scan lines as long as the screen is wide, and the
// 8-bit modes 100h to 107h in that order; no 1600x1200.
void dosbox_s3(MachineProfile& p) {
    // Replaces the default list entirely, so 013h, 102h, 104h, 106h, 111h, 11Fh and 120h are
    // absent on this card.
    constexpr ModeShape S3_MODES[] = {
        {0x100, 640, 400, 8, 1, PACKED},  {0x101, 640, 480, 8, 1, PACKED},   {0x103, 800, 600, 8, 1, PACKED},
        {0x105, 1024, 768, 8, 1, PACKED}, {0x107, 1280, 1024, 8, 1, PACKED},
    };
    p.card.modes.clear();
    for (const ModeShape& shape : S3_MODES) {
        ModeProfile mode = default_mode(shape);
        // Adds bit 7 to the default 0x1B; VBE ModeAttributes uses that bit to say a linear frame
        // buffer is available.
        mode.attributes = 0x9B;
        // With window B's attributes at zero, window_control rejects window 1 as nonexistent.
        mode.win_b_attributes = 0;
        mode.win_b_segment = 0;
        p.card.modes.push_back(mode);
    }
    // 2u << 20 is 2 MB, so 4F00h reports 32 blocks of 64 KB and image_pages finds fewer pages.
    p.card.video_memory_bytes = 2u << 20;
}

// The default must stay first because default_profile returns front(); with a repeated name,
// find_profile would return only the earlier entry.
std::vector<MachineProfile> build_profiles() {
    std::vector<MachineProfile> profiles;
    profiles.push_back(default_machine());

    // Window A is off and B sits at A000h, so window accesses and 4F05h calls must use window 1.
    profiles.push_back(variant("window-b", "only window B, at A000h, read/write", [](MachineProfile& p) {
        for_each_mode(p, [](ModeProfile& m) {
            m.win_a_attributes = 0;
            m.win_a_segment = 0;
            m.win_b_attributes = WIN_RW;
            m.win_b_segment = 0xA000;
        });
    }));
    // Positions count in 4 KB steps while the window stays 64 KB: position 3 starts at video
    // memory 12288 instead of 196608.
    profiles.push_back(variant("gran4k", "4 KB granularity, window A only, no window function", [](MachineProfile& p) {
        for_each_mode(p, [](ModeProfile& m) {
            m.granularity_kb = 4;
            m.win_b_attributes = 0;
            m.win_b_segment = 0;
            m.window_function = false;
        });
    }));
    // Both windows cover A0000h, and video_address picks a readable window for reads and a
    // writeable one for writes. Reads therefore follow window A's position and writes follow
    // window B's.
    profiles.push_back(
        variant("split", "window A read-only and window B write-only, both at A000h", [](MachineProfile& p) {
            for_each_mode(p, [](ModeProfile& m) {
                m.win_a_attributes = WIN_EXISTS | WIN_READABLE;
                m.win_b_attributes = WIN_EXISTS | WIN_WRITEABLE;
                m.win_b_segment = 0xA000;
            });
        }));
    // WinFuncPtr stays zero, so windows move only through INT 10h function 4F05h.
    profiles.push_back(
        variant("no-winfunc", "default card without a window function (4F05h only)",
                [](MachineProfile& p) { for_each_mode(p, [](ModeProfile& m) { m.window_function = false; }); }));
    profiles.push_back(
        variant("wide-lines", "scan lines padded to a power of two (1024 or 2048 bytes)", [](MachineProfile& p) {
            // bit_ceil rounds each line up to a power of two: 640 and 800 become 1024, 1280 and
            // 1600 become 2048, and the planar 100 becomes 128.
            for_each_mode(p, [](ModeProfile& m) { m.bytes_per_line = std::bit_ceil(m.bytes_per_line); });
        }));
    // controller_info leaves the VBE 2.0 fields zero for any major version below 2.
    profiles.push_back(variant("vbe11", "VBE 1.1 BIOS (too old)", [](MachineProfile& p) {
        p.card.version_major = 1;
        p.card.version_minor = 1;
    }));
    profiles.push_back(variant("vbe12", "VBE 1.2 BIOS (the oldest accepted)", [](MachineProfile& p) {
        p.card.version_major = 1;
        p.card.version_minor = 2;
    }));
    profiles.push_back(variant("vbe30", "VBE 3.0 BIOS", [](MachineProfile& p) {
        p.card.version_major = 3;
        p.card.version_minor = 0;
    }));
    profiles.push_back(variant("bad-signature", "controller block signed \"VESB\"",
                               [](MachineProfile& p) { p.card.signature[3] = 'B'; }));
    profiles.push_back(variant("no-vbe", "VGA card without VBE: 4Fxxh calls go unanswered",
                               [](MachineProfile& p) { p.card.vbe_present = false; }));
    // Removes by number, so the list keeps 013h, 100h, 111h, 102h, 104h, 106h and 11Fh in that
    // order.
    profiles.push_back(variant("no-modes", "none of the five 256-colour modes in the list", [](MachineProfile& p) {
        std::erase_if(p.card.modes, [](const ModeProfile& m) {
            return std::find(std::begin(DRIVER_MODES), std::end(DRIVER_MODES), m.number) != std::end(DRIVER_MODES);
        });
    }));
    profiles.push_back(variant("get-mode-fails", "4F03h (return current mode) fails",
                               [](MachineProfile& p) { p.card.get_mode_fails = true; }));
    profiles.push_back(variant("set-mode-fails", "4F02h (set mode) fails for VESA modes",
                               [](MachineProfile& p) { p.card.set_mode_fails = true; }));
    profiles.push_back(
        variant("no-xms", "no XMS driver installed", [](MachineProfile& p) { p.xms.installed = false; }));
    // BCD, so 0x0199 reads as 1.99.
    profiles.push_back(
        variant("xms199", "XMS driver version 1.99 (too old)", [](MachineProfile& p) { p.xms.version = 0x0199; }));
    profiles.push_back(variant("xms200", "XMS driver version 2.00 (the oldest accepted)",
                               [](MachineProfile& p) { p.xms.version = 0x0200; }));
    profiles.push_back(
        variant("low-ext", "only 512 KB of free extended memory", [](MachineProfile& p) { p.xms.free_kb = 512; }));
    profiles.push_back(
        variant("dosbox-s3", "the DOS emulator's S3 card: window A only, modes 100h-107h, 2 MB", dosbox_s3));
    // Applies dosbox_s3 first, then overrides only the version.
    profiles.push_back(
        variant("dosbox-vbe12", "the emulator's S3 card with its VBE 1.2 setting", [](MachineProfile& p) {
            dosbox_s3(p);
            p.card.version_major = 1;
            p.card.version_minor = 2;
        }));
    // 0x1000 paragraphs of 16 bytes is 65536 bytes, MCBs included.
    profiles.push_back(variant("low-conv", "64 KB DOS arena: no room for a 64 KB block besides the module",
                               [](MachineProfile& p) { p.arena_paragraphs = 0x1000; }));
    return profiles;
}

}  // namespace

// Built on first call; a function-local static is initialised once, even with concurrent callers.
const std::vector<MachineProfile>& machine_profiles() {
    static const std::vector<MachineProfile> profiles = build_profiles();
    return profiles;
}

// Exact, case-sensitive comparison; returns the first match in list order.
const MachineProfile* find_profile(std::string_view name) {
    for (const MachineProfile& profile : machine_profiles()) {
        if (profile.name == name) return &profile;
    }
    return nullptr;
}

const MachineProfile& default_profile() { return machine_profiles().front(); }

}  // namespace pc
