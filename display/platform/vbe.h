// The video BIOS's VESA extension (INT 10h, AX=4Fxxh) and the mode's window function.
#pragma once
#include <cstddef>
#include <cstdint>

#include "display/platform/far_ptr.h"

namespace vesadisp::vbe {

inline constexpr std::uint16_t SUCCESS = 0x004F;

#pragma pack(push, 1)
// The controller information block that function 4F00h fills.
struct ControllerInfo {
    char signature[4];  // "VESA"
    std::uint8_t version_minor;
    std::uint8_t version_major;
    std::uint16_t oem_string_offset, oem_string_segment;
    std::uint32_t capabilities;
    std::uint16_t mode_list_offset, mode_list_segment;
    std::uint16_t total_memory_64k;
    std::uint8_t reserved[236];
};
static_assert(sizeof(ControllerInfo) == 256);
static_assert(offsetof(ControllerInfo, version_major) == 5 && offsetof(ControllerInfo, mode_list_offset) == 14);

// The mode information block that function 4F01h fills (the fields of VBE 1.2).
struct ModeInfo {
    std::uint16_t mode_attributes;
    std::uint8_t win_a_attributes;
    std::uint8_t win_b_attributes;
    std::uint16_t win_granularity;  // KB
    std::uint16_t win_size;         // KB
    std::uint16_t win_a_segment;
    std::uint16_t win_b_segment;
    std::uint16_t win_func_offset, win_func_segment;
    std::uint16_t bytes_per_scan_line;
    std::uint16_t x_resolution;
    std::uint16_t y_resolution;
    std::uint8_t x_char_size;
    std::uint8_t y_char_size;
    std::uint8_t number_of_planes;
    std::uint8_t bits_per_pixel;
    std::uint8_t number_of_banks;
    std::uint8_t memory_model;
    std::uint8_t bank_size;
    std::uint8_t number_of_image_pages;
    std::uint8_t reserved_page;
    std::uint8_t reserved[225];
};
static_assert(sizeof(ModeInfo) == 256);
static_assert(offsetof(ModeInfo, win_func_offset) == 12 && offsetof(ModeInfo, memory_model) == 27);
#pragma pack(pop)

std::uint16_t controller_info(FarPtr buffer);                  // 4F00h, returns AX
std::uint16_t mode_info(std::uint16_t mode, FarPtr buffer);    // 4F01h, returns AX
std::uint16_t set_mode(std::uint16_t mode);                    // 4F02h, returns AX
std::uint16_t current_mode(std::uint16_t& mode);               // 4F03h, returns AX
void set_window(std::uint8_t window, std::uint16_t position);  // 4F05h, BH=0
// The same positioning by a far call of the mode's window function.
void call_window_function(FarPtr function, std::uint8_t window, std::uint16_t position);

}  // namespace vesadisp::vbe
