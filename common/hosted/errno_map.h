#pragma once
// How a hosted layer turns a POSIX errno into a DOS error code: the runtime's file and console
// layers and the printer driver's output use the same mapping.

#include <cerrno>
#include <cstdint>

#include "common/dos_error.h"

namespace dos_error::hosted {

enum class FileCall : std::uint8_t { OPEN, CREATE, READ, WRITE, SEEK, CLOSE, DEVICE_INFO };

struct ErrnoToDos {
    int error;
    std::uint16_t dos;
};

// Errors that mean the same whatever the call.
inline constexpr ErrnoToDos COMMON_ERRORS[] = {
    {ENOENT, DOS_FILE_NOT_FOUND},      {ENOTDIR, DOS_PATH_NOT_FOUND},     {ENAMETOOLONG, DOS_PATH_NOT_FOUND},
    {ELOOP, DOS_PATH_NOT_FOUND},       {EMFILE, DOS_TOO_MANY_OPEN_FILES}, {ENFILE, DOS_TOO_MANY_OPEN_FILES},
    {EACCES, DOS_ACCESS_DENIED},       {EPERM, DOS_ACCESS_DENIED},        {EROFS, DOS_ACCESS_DENIED},
    {EISDIR, DOS_ACCESS_DENIED},       {ETXTBSY, DOS_ACCESS_DENIED},      {EBADF, DOS_INVALID_HANDLE},
    {ENOMEM, DOS_INSUFFICIENT_MEMORY}, {ENODEV, DOS_INVALID_DRIVE},       {ENXIO, DOS_DRIVE_NOT_READY},
    {EBUSY, DOS_SHARING_VIOLATION},    {EAGAIN, DOS_SHARING_VIOLATION},   {EEXIST, DOS_FILE_EXISTS},
};

// The DOS error code for `error` raised by `call`. ENOENT on OPEN maps to DOS_FILE_NOT_FOUND; the
// caller decides between that and DOS_PATH_NOT_FOUND, which needs a look at the directory.
inline std::uint16_t dos_error_from_errno(int error, FileCall call) {
    // A full disk while creating a file: DOS cannot make the directory entry.
    if (call == FileCall::CREATE && (error == ENOSPC || error == EDQUOT)) return DOS_ACCESS_DENIED;
    if (call == FileCall::SEEK && (error == EINVAL || error == EOVERFLOW)) return DOS_SEEK_ERROR;
    if (error == EIO || error == EPIPE || error == ENOSPC || error == EDQUOT || error == EFBIG)
        return call == FileCall::READ ? DOS_READ_FAULT : DOS_WRITE_FAULT;
    for (const ErrnoToDos& entry : COMMON_ERRORS) {
        if (entry.error == error) return entry.dos;
    }
    return DOS_GENERAL_FAILURE;
}

}  // namespace dos_error::hosted
