// Far memory on the virtual PC: every byte of a run is read and written through the attached PC
// one at a time, so that its checks and counters see each access as before.
#pragma once
#include <cstdint>

#include "display/platform/far_ptr.h"

namespace vesadisp::platform {

std::uint8_t read_byte(FarPtr p);
void write_byte(FarPtr p, std::uint8_t value);

// Spans: `count` bytes from a far address, none past the end of its segment.
void store_span(FarPtr dest, std::uint16_t count, std::uint8_t value);
// Each byte combined with value by OR (or by exclusive-or when `exclusive`), in place.
void combine_span(FarPtr dest, std::uint16_t count, std::uint8_t value, bool exclusive);
// Copies between two far places that do not overlap.
void copy_span(FarPtr dest, FarPtr source, std::uint16_t count);
// Copies `count` bytes of the driver's own variables (a near address) to a far place.
void write_span(FarPtr dest, const void* source, std::uint16_t count);

}  // namespace vesadisp::platform
