// Loads a driver module the way the CAD program does: the MZ image read into a block of
// conventional memory at a paragraph boundary, its segment fix-ups applied, room left for the
// uninitialised data the header asks for.
#pragma once
#include <cstdint>

namespace vdhost {

struct LoadedModule {
    std::uint16_t segment;     // where the image starts: a far call to segment:0000 runs its entry
    std::uint16_t paragraphs;  // the block holding image and uninitialised data
};

// False with a message printed when the file cannot be read or is not an MZ image.
bool load_module(const char* path, LoadedModule& module);

}  // namespace vdhost
