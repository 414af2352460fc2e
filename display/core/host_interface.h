// The driver's face towards the host: initialisation, opening and closing the display, and the
// two conventional-memory blocks kept on the host's behalf.
#pragma once
#include <cstdint>

#include "display/core/arg_types.h"

namespace vesadisp {

std::uint16_t init_driver(FarLink link);

// The core of open_display: memory, video mode, the host's blocks and a fresh drawing state.
// Returns false (status CANNOT_OPEN written) when no mode could be set; the module then finishes
// the opening with the pointer and the write mode.
bool start_display(FarOut<UWord> buffer_segment_out, UWord scale_wanted, FarOut<Byte> status_out);
void close_display();
void alloc_buffers(FarOut<UWord> buffer_segment_out, UWord scale_wanted, FarOut<Byte> status_out);
void free_buffers();
FarPtr get_host_buffer();

inline constexpr std::uint8_t STATUS_OPEN = 0;
inline constexpr std::uint8_t STATUS_CANNOT_OPEN = 0xFF;
inline constexpr std::uint16_t HOST_BUFFER_PARAGRAPHS = 0x400;   // 16 KB
inline constexpr std::uint16_t SCALE_TABLE_PARAGRAPHS = 0x1000;  // 64 KB

}  // namespace vesadisp
