// VDHOST's printed results: text on standard output (where the driver's own messages go too),
// in the same form as vesahost prints them.
#pragma once
#include <cstdint>

namespace vdhost {

void print(const char* text);
void print_char(char c);
void print_decimal(std::uint32_t value);
void print_hex4(std::uint16_t value);

}  // namespace vdhost
