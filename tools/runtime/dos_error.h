#pragma once
// Error numbers: the DOS error codes the file services return, and the run-time error numbers
// of the programs' own checks. A run-time error ends the program with its number as exit code.

#include <cstdint>

namespace rt {

// DOS error codes (0 means success).
constexpr uint16_t DOS_OK = 0;
constexpr uint16_t DOS_FILE_NOT_FOUND = 2;
constexpr uint16_t DOS_PATH_NOT_FOUND = 3;
constexpr uint16_t DOS_TOO_MANY_OPEN_FILES = 4;
constexpr uint16_t DOS_ACCESS_DENIED = 5;
constexpr uint16_t DOS_INVALID_HANDLE = 6;
constexpr uint16_t DOS_INSUFFICIENT_MEMORY = 8;
constexpr uint16_t DOS_INVALID_ACCESS_CODE = 12;
constexpr uint16_t DOS_INVALID_DRIVE = 15;
constexpr uint16_t DOS_DRIVE_NOT_READY = 21;
constexpr uint16_t DOS_SEEK_ERROR = 25;
constexpr uint16_t DOS_WRITE_FAULT = 29;
constexpr uint16_t DOS_READ_FAULT = 30;
constexpr uint16_t DOS_GENERAL_FAILURE = 31;
constexpr uint16_t DOS_SHARING_VIOLATION = 32;
constexpr uint16_t DOS_FILE_EXISTS = 80;

// Run-time error numbers raised by the runtime's checked operations.
constexpr uint16_t RT_DISK_READ_ERROR = 100;   // a file ended before the bytes asked for
constexpr uint16_t RT_DISK_WRITE_ERROR = 101;  // the disk took fewer bytes than asked (disk full)
constexpr uint16_t RT_HEAP_OVERFLOW = 203;     // not enough memory for a buffer

}  // namespace rt
