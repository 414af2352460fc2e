// The record through which the host initialises the driver, and the module's fixed numbers.
#pragma once
#include <cstddef>
#include <cstdint>

namespace vesadisp {

// Layout of the host's DriverLink (the driver uses its first ten bytes).
struct DriverLink {
    std::uint16_t driver_code;          // written: always DRIVER_CODE
    std::uint16_t entry_table_offset;   // written
    std::uint16_t entry_table_segment;  // written: also the segment of every operation
    std::uint16_t host_magic;           // read
    std::uint16_t ext_code;             // written only for the two link magics
};
static_assert(sizeof(DriverLink) == 10);

// Where each field lies in the host's record.
namespace link_field {
inline constexpr std::uint16_t DRIVER_CODE = offsetof(DriverLink, driver_code);
inline constexpr std::uint16_t ENTRY_TABLE_OFFSET = offsetof(DriverLink, entry_table_offset);
inline constexpr std::uint16_t ENTRY_TABLE_SEGMENT = offsetof(DriverLink, entry_table_segment);
inline constexpr std::uint16_t HOST_MAGIC = offsetof(DriverLink, host_magic);
inline constexpr std::uint16_t EXT_CODE = offsetof(DriverLink, ext_code);
}  // namespace link_field
static_assert(link_field::HOST_MAGIC == 6 && link_field::EXT_CODE == 8);

inline constexpr std::uint16_t LINK_MAGIC_SILENT = 0xA55A;
inline constexpr std::uint16_t LINK_MAGIC_BANNER = 0xA55B;
inline constexpr std::uint16_t DRIVER_CODE = 13;
inline constexpr std::uint16_t EXT_CODE = 16;

// Paragraphs the module occupies from the start of its image, uninitialised data included.
inline constexpr std::uint16_t RESIDENT_PARAGRAPHS = 1806;

// Places inside the module's segment that the BIOS and the XMS driver read or write, and text the
// driver hands on by far pointer.
namespace image {
inline constexpr std::uint16_t ENTRY_TABLE = 0x0003;      // right after the jump to init_driver
inline constexpr std::uint16_t CONTROLLER_INFO = 0x0100;  // 256 bytes for VBE function 4F00h
inline constexpr std::uint16_t MODE_INFO = 0x0200;        // 256 bytes for VBE function 4F01h
inline constexpr std::uint16_t MOVE_STRUCT = 0x0300;      // 16 bytes for XMS function 0Bh
inline constexpr std::uint16_t TEXT_BUFFER = 0x0310;      // 256 bytes: the stroke text's CountedString
inline constexpr std::uint16_t END = 0x0410;
static_assert(END <= RESIDENT_PARAGRAPHS * 16u);
}  // namespace image

inline constexpr char BANNER[] = "Quillmore's Tarvo 386+ VESA VBE 1.2+ Driver\r\n";

}  // namespace vesadisp
