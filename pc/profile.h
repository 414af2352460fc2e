// Machine profiles: what a virtual PC offers (card, extended memory, conventional memory).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// Window attribute bits of a VBE mode (WinAAttributes / WinBAttributes).
inline constexpr std::uint8_t WIN_EXISTS = 0x01;
inline constexpr std::uint8_t WIN_READABLE = 0x02;
inline constexpr std::uint8_t WIN_WRITEABLE = 0x04;
inline constexpr std::uint8_t WIN_RW = WIN_EXISTS | WIN_READABLE | WIN_WRITEABLE;

// One entry of the card's mode list with every mode-information field a driver may read.
struct ModeProfile {
    std::uint16_t number = 0;         // VBE mode number (bit 8 set for VESA modes)
    std::uint16_t attributes = 0x1B;  // ModeAttributes: supported, optional info, colour, graphics
    std::uint8_t win_a_attributes = WIN_RW;
    std::uint8_t win_b_attributes = 0;
    std::uint16_t granularity_kb = 64;
    std::uint16_t window_size_kb = 64;
    std::uint16_t win_a_segment = 0xA000;
    std::uint16_t win_b_segment = 0;
    bool window_function = true;  // WinFuncPtr is the card's ROM window function, else null
    std::uint16_t bytes_per_line = 0;
    std::uint16_t width = 0;          // XResolution
    std::uint16_t height = 0;         // YResolution
    std::uint8_t planes = 1;          // NumberOfPlanes
    std::uint8_t bits_per_pixel = 8;  // BitsPerPixel
    std::uint8_t memory_model = 4;    // MemoryModel: 4 packed pixel, 3 planar, 6 direct colour
};

struct CardProfile {
    bool vbe_present = true;  // false: 4Fxxh calls are not answered (AX comes back unchanged)
    char signature[4] = {'V', 'E', 'S', 'A'};
    std::uint8_t version_major = 2;
    std::uint8_t version_minor = 0;
    std::vector<ModeProfile> modes;  // in list order
    std::uint32_t video_memory_bytes = 8u << 20;
    std::uint16_t initial_mode = 0x0003;  // mode current when the machine starts (text mode)
    bool get_mode_fails = false;          // 4F03h answers failure
    bool set_mode_fails = false;          // 4F02h answers failure for VESA modes
};

struct XmsProfile {
    bool installed = true;
    std::uint16_t version = 0x0300;  // BCD, as function 00h reports it
    std::uint32_t free_kb = 16384;
};

struct MachineProfile {
    std::string name;
    std::string description;
    CardProfile card;
    XmsProfile xms;
    // Paragraphs of the DOS memory arena (free conventional memory at start, MCBs included).
    std::uint16_t arena_paragraphs = 0x9800;
};

// Every named profile, the default first. Names are short, lower case, with dashes.
const std::vector<MachineProfile>& machine_profiles();
// The profile of that name, or nullptr.
const MachineProfile* find_profile(std::string_view name);
const MachineProfile& default_profile();

}  // namespace pc
