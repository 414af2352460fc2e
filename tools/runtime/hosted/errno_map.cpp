/*
 * Turns a POSIX errno into a DOS error code. It first checks cases whose meaning depends on the
 * kind of file call, then a table of errors that mean the same for any call. Anything unmatched
 * becomes a general failure.
 */
#include "tools/runtime/hosted/errno_map.h"

#include "tools/runtime/dos_error.h"

#include <cerrno>

namespace rt::hosted {

namespace {

struct ErrnoToDos {
    int error;
    uint16_t dos;
};

// Errors that mean the same whatever the call.
constexpr ErrnoToDos COMMON_ERRORS[] = {
    {ENOENT, DOS_FILE_NOT_FOUND},      {ENOTDIR, DOS_PATH_NOT_FOUND},     {ENAMETOOLONG, DOS_PATH_NOT_FOUND},
    {ELOOP, DOS_PATH_NOT_FOUND},       {EMFILE, DOS_TOO_MANY_OPEN_FILES}, {ENFILE, DOS_TOO_MANY_OPEN_FILES},
    {EACCES, DOS_ACCESS_DENIED},       {EPERM, DOS_ACCESS_DENIED},        {EROFS, DOS_ACCESS_DENIED},
    {EISDIR, DOS_ACCESS_DENIED},       {ETXTBSY, DOS_ACCESS_DENIED},      {EBADF, DOS_INVALID_HANDLE},
    {ENOMEM, DOS_INSUFFICIENT_MEMORY}, {ENODEV, DOS_INVALID_DRIVE},       {ENXIO, DOS_DRIVE_NOT_READY},
    {EBUSY, DOS_SHARING_VIOLATION},    {EAGAIN, DOS_SHARING_VIOLATION},   {EEXIST, DOS_FILE_EXISTS},
};

}  // namespace

uint16_t dos_error_from_errno(int error, FileCall call) {
    // A full disk while creating a file: DOS cannot make the directory entry.
    if (call == FileCall::CREATE && (error == ENOSPC || error == EDQUOT)) return DOS_ACCESS_DENIED;
    // A bad or too-large offset is a seek error only during a seek; elsewhere EINVAL is not in the
    // table and ends as a general failure.
    if (call == FileCall::SEEK && (error == EINVAL || error == EOVERFLOW)) return DOS_SEEK_ERROR;
    // Device and space errors become a read or write fault by direction; ENOSPC or EDQUOT while
    // creating never reaches here.
    if (error == EIO || error == EPIPE || error == ENOSPC || error == EDQUOT || error == EFBIG)
        return call == FileCall::READ ? DOS_READ_FAULT : DOS_WRITE_FAULT;
    for (const ErrnoToDos& entry : COMMON_ERRORS) {
        if (entry.error == error) return entry.dos;
    }
    return DOS_GENERAL_FAILURE;
}

}  // namespace rt::hosted
