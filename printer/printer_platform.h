// The five things the printer driver needs of DOS. Each build links one implementation.
#pragma once

#include <cstdint>

namespace ljledger {

// What a DOS call hands back: carry clear and AX = the result, or carry set and AX = the error.
struct DosResult {
    std::uint16_t ax;
    bool carry;
};

// Bits of the device information word (INT 21h, 4400h and 4401h).
inline constexpr std::uint16_t DEVICE_RAW_MODE = 0x0020;  // character device: no translation
inline constexpr std::uint16_t DEVICE_IS_CHARACTER = 0x0080;

namespace platform {

// INT 21h 09h: show text up to, not including, its "$".
void print_dollar_text(const char* text);

// INT 21h 4Ah on the block that starts at the module's segment; size in 16-byte paragraphs.
DosResult resize_module_block(std::uint16_t paragraphs);

// INT 21h 4400h: AX = the device information word of the handle.
DosResult get_device_info(std::uint16_t handle);

// INT 21h 4401h: store a device information word (high byte zero) for the handle.
DosResult set_device_info(std::uint16_t handle, std::uint16_t info);

// INT 21h 40h: AX = the number of bytes written, which may be fewer than count.
DosResult write_handle(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count);

}  // namespace platform
}  // namespace ljledger
