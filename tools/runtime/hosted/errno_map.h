#pragma once
// How the hosted file and console layers turn a POSIX errno into a DOS error code.

#include <cstdint>

namespace rt::hosted {

enum class FileCall : uint8_t { OPEN, CREATE, READ, WRITE, SEEK, CLOSE };

// The DOS error code for `error` raised by `call`. ENOENT on OPEN maps to DOS_FILE_NOT_FOUND; the
// caller decides between that and DOS_PATH_NOT_FOUND, which needs a look at the directory.
uint16_t dos_error_from_errno(int error, FileCall call);

}  // namespace rt::hosted
