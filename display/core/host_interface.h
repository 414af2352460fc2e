// The driver's face towards the host: initialisation, opening and closing the display, and the
// two conventional-memory blocks kept on the host's behalf.
#pragma once
#include <cstdint>

#include "display/core/entry_table.h"

namespace vesadisp {

std::uint16_t init_driver(FarLink link);

void open_display(FarOut<UWord> buffer_segment_out, UWord scale_wanted, FarOut<Byte> status_out);
void close_display();
void alloc_buffers(FarOut<UWord> buffer_segment_out, UWord scale_wanted, FarOut<Byte> status_out);
void free_buffers();
FarPtr get_host_buffer();

// Allocates a block at the top of the largest free block of conventional memory and stores its
// far pointer in `where`. Returns 0, or DOS's error code with `where` unchanged.
std::uint8_t alloc_high(std::uint16_t paragraphs, FarPtr& where);
// Writes the text before its NUL to the console, one character at a time.
void print_text(const char* text);
// How a setup step fails: prints its message and answers 0.
std::uint8_t fail_with(const char* message);

inline constexpr std::uint8_t STATUS_OPEN = 0;
inline constexpr std::uint8_t STATUS_CANNOT_OPEN = 0xFF;
inline constexpr std::uint16_t HOST_BUFFER_PARAGRAPHS = 0x400;   // 16 KB
inline constexpr std::uint16_t SCALE_TABLE_PARAGRAPHS = 0x1000;  // 64 KB

}  // namespace vesadisp
