#pragma once
// The hosted file layer's stand-in for a small disk: a limit on how many more bytes all writes to
// regular files together may put on the disk. Writes beyond it come back short, as on a full DOS
// disk. There is no limit unless one is set.

#include <cstdint>

namespace rt::hosted {

void limit_disk_space(uint64_t free_bytes);
void unlimit_disk_space();

}  // namespace rt::hosted
