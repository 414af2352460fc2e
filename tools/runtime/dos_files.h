#pragma once
// DOS file services: the handle calls of INT 21h, each returning a DOS error code (DOS_OK on
// success). They never end the program; tools/runtime/file.h has the checked forms that do.

#include <cstdint>

namespace rt {

using DosHandle = uint16_t;

// Access codes of the open call (AL of function 3Dh).
enum class OpenMode : uint8_t {
    READ_ONLY = 0,
    WRITE_ONLY = 1,
    READ_WRITE = 2,
};

// Origins of the seek call (AL of function 42h).
enum class SeekOrigin : uint8_t {
    START = 0,
    CURRENT = 1,
    END = 2,
};

// Opens an existing file. A file marked read-only cannot be opened for writing (DOS_ACCESS_DENIED).
uint16_t dos_open(const char* path, OpenMode mode, DosHandle& handle);
// Creates a file with no attributes, or truncates it to length 0 when it exists.
uint16_t dos_create(const char* path, DosHandle& handle);
// Reads up to `count` bytes; `done` below `count` means the file ended (not an error).
uint16_t dos_read(DosHandle handle, uint8_t* buffer, uint16_t count, uint16_t& done);
// Writes up to `count` bytes; `done` below `count` means the disk is full (not an error here).
uint16_t dos_write(DosHandle handle, const uint8_t* buffer, uint16_t count, uint16_t& done);
// Moves the file position and reports the new position from the start of the file.
uint16_t dos_seek(DosHandle handle, int32_t distance, SeekOrigin origin, uint32_t& position);
uint16_t dos_close(DosHandle handle);
// Copies up to `count` bytes from the file position of `from` to that of `to`; both positions move
// on. `copied` below `count` means that the input ended (`disk_full` false) or that the disk
// filled up (`disk_full` true). DOS has no such call: there it is reads and writes through a
// buffer; elsewhere the system may copy without bringing the bytes into the program.
uint16_t dos_copy(DosHandle from, DosHandle to, uint32_t count, uint32_t& copied, bool& disk_full);
// Tells whether two names lead to the same existing file (a name that names no file is never the
// same as another).
uint16_t dos_same_file(const char* first, const char* second, bool& same);

}  // namespace rt
