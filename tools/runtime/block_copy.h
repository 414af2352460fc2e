#pragma once
// dos_copy as reads and writes through the program's own buffer, written once for DOS (which has no
// copy call) and for systems that cannot copy between two particular files by themselves.

#include <cstdint>

#include "tools/runtime/dos_files.h"

namespace rt {

// Goes on copying from `copied` up to `count` bytes, `buffer_size` bytes at a time; the results are
// those of dos_copy.
uint16_t copy_by_blocks(DosHandle from, DosHandle to, uint8_t* buffer, uint16_t buffer_size, uint32_t count,
                        uint32_t& copied, bool& disk_full);

}  // namespace rt
