// Loads a driver module the way the CAD program does: the MZ image read into a block of
// conventional memory at a paragraph boundary, its segment fix-ups applied, room left for the
// uninitialised data the header asks for.
#pragma once
#include <cstdint>

namespace vdhost {

struct LoadedModule {
    std::uint16_t segment;      // where the image starts: a far call to segment:0000 runs its entry
    std::uint16_t paragraphs;   // the block holding image and uninitialised data
    std::uint32_t image_bytes;  // the uninitialised data starts here
    std::uint32_t block_bytes;  // and ends here
};

// False with a message printed when the file cannot be read or is not an MZ image. The
// uninitialised data is filled with a pattern, so that how much of it the module has used can be
// told later.
bool load_module(const char* path, LoadedModule& module);

// Bytes of the uninitialised data, counted from its end, that the module has written: for the
// display module, the deepest its stack has reached.
std::uint32_t uninitialised_bytes_used(const LoadedModule& module);

}  // namespace vdhost
