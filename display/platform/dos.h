// DOS services the driver uses (INT 21h).
#pragma once
#include <cstdint>

namespace vesadisp::dos {

inline constexpr std::uint8_t ERROR_NONE = 0;
inline constexpr std::uint8_t ERROR_NOT_ENOUGH_MEMORY = 8;

void write_char(char c);  // function 02h

// Function 48h. Returns 0 or DOS's error code; on error 8, largest gets the largest free block.
std::uint8_t allocate(std::uint16_t paragraphs, std::uint16_t& segment, std::uint16_t& largest);
// Function 49h; DOS's answer is returned but the driver never needs it.
std::uint8_t free(std::uint16_t segment);

}  // namespace vesadisp::dos
