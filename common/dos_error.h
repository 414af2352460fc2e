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

struct Description {
    std::uint16_t code;
    const char* text;
};

// What each code means to a user, and what to do about it.
inline constexpr Description DESCRIPTIONS[] = {
    {DOS_FILE_NOT_FOUND, "file not found: check the file name"},
    {DOS_PATH_NOT_FOUND, "path not found: a directory in the file name does not exist"},
    {DOS_TOO_MANY_OPEN_FILES, "too many open files"},
    {DOS_ACCESS_DENIED,
     "access denied: the file is read-only, in use, or a directory, or the directory cannot be written"},
    {DOS_INVALID_HANDLE, "invalid file handle"},
    {DOS_INSUFFICIENT_MEMORY, "not enough memory"},
    {DOS_INVALID_ACCESS_CODE, "invalid file access code"},
    {DOS_INVALID_DRIVE, "invalid drive"},
    {DOS_DRIVE_NOT_READY, "drive not ready"},
    {DOS_SEEK_ERROR, "seek error"},
    {DOS_WRITE_FAULT, "write fault: the device could not be written"},
    {DOS_READ_FAULT, "read fault: the device could not be read"},
    {DOS_GENERAL_FAILURE, "general failure of the disk or device"},
    {DOS_SHARING_VIOLATION, "sharing violation: the file is in use"},
    {DOS_FILE_EXISTS, "the file exists"},
};

// The description of a DOS error code, or nullptr for a code not in the table.
constexpr const char* describe(std::uint16_t code) {
    for (const Description& entry : DESCRIPTIONS) {
        if (entry.code == code) return entry.text;
    }
    return nullptr;
}

}  // namespace dos_error
