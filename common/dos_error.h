#pragma once
// The DOS error codes (INT 21h, carry set, the code in AX) that the programs' runtime and the
// printer driver report: one table for both.

#include <cstdint>

namespace dos_error {

// DOS error codes (0 means success).
inline constexpr std::uint16_t DOS_OK = 0;
inline constexpr std::uint16_t DOS_FILE_NOT_FOUND = 2;
inline constexpr std::uint16_t DOS_PATH_NOT_FOUND = 3;
inline constexpr std::uint16_t DOS_TOO_MANY_OPEN_FILES = 4;
inline constexpr std::uint16_t DOS_ACCESS_DENIED = 5;
inline constexpr std::uint16_t DOS_INVALID_HANDLE = 6;
inline constexpr std::uint16_t DOS_INSUFFICIENT_MEMORY = 8;
inline constexpr std::uint16_t DOS_INVALID_ACCESS_CODE = 12;
inline constexpr std::uint16_t DOS_INVALID_DRIVE = 15;
inline constexpr std::uint16_t DOS_DRIVE_NOT_READY = 21;
inline constexpr std::uint16_t DOS_SEEK_ERROR = 25;
inline constexpr std::uint16_t DOS_WRITE_FAULT = 29;
inline constexpr std::uint16_t DOS_READ_FAULT = 30;
inline constexpr std::uint16_t DOS_GENERAL_FAILURE = 31;
inline constexpr std::uint16_t DOS_SHARING_VIOLATION = 32;
inline constexpr std::uint16_t DOS_FILE_EXISTS = 80;

}  // namespace dos_error
