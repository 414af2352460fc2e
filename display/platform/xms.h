// The extended-memory driver: found through the multiplex interrupt, then called far.
#pragma once
#include <cstddef>
#include <cstdint>

#include "display/platform/far_ptr.h"

namespace vesadisp::xms {

#pragma pack(push, 1)
// The move structure of function 0Bh, exactly as the XMS driver reads it. A handle of 0 makes its
// offset a real-mode far pointer (offset in the low word).
struct MoveStruct {
    std::uint32_t length;
    std::uint16_t source_handle;
    std::uint32_t source_offset;
    std::uint16_t dest_handle;
    std::uint32_t dest_offset;
};
#pragma pack(pop)
static_assert(sizeof(MoveStruct) == 16);
static_assert(offsetof(MoveStruct, source_offset) == 6 && offsetof(MoveStruct, dest_offset) == 12);

bool installed();                     // INT 2Fh AX=4300h answers AL=80h
FarPtr entry_point();                 // INT 2Fh AX=4310h
std::uint16_t version(FarPtr entry);  // function 00h, BCD
// Function 09h: true with the handle on success.
bool allocate(FarPtr entry, std::uint16_t kilobytes, std::uint16_t& handle);
void free(FarPtr entry, std::uint16_t handle);  // function 0Ah, result not examined
// Function 0Bh with the structure placed at `where` (DS:SI); result not examined.
void move(FarPtr entry, const MoveStruct& move, FarPtr where);

}  // namespace vesadisp::xms
