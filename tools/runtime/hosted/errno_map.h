#pragma once
// How the hosted file and console layers turn a POSIX errno into a DOS error code (the mapping
// the printer driver shares, in common/hosted/errno_map.h).

#include "common/hosted/errno_map.h"

namespace rt::hosted {

using dos_error::hosted::dos_error_from_errno;
using dos_error::hosted::FileCall;

}  // namespace rt::hosted
