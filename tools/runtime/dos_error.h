#pragma once
// Error numbers: the DOS error codes the file services return (common/dos_error.h), and the
// run-time error numbers of the programs' own checks. A run-time error ends the program with its
// number as exit code.

#include <cstdint>

#include "common/dos_error.h"

namespace rt {

using namespace dos_error;  // rt::DOS_FILE_NOT_FOUND and the rest

// Run-time error numbers raised by the runtime's checked operations.
constexpr uint16_t RT_DISK_READ_ERROR = 100;   // a file ended before the bytes asked for
constexpr uint16_t RT_DISK_WRITE_ERROR = 101;  // the disk took fewer bytes than asked (disk full)
constexpr uint16_t RT_HEAP_OVERFLOW = 203;     // not enough memory for a buffer

}  // namespace rt
