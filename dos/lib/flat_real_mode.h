// Flat real mode: near pointers beyond the program's 64 KB (see flat_real_mode.S).
#pragma once
#include <cstdint>

extern "C" std::uint32_t enter_flat_real_mode();

namespace dos {

// Enters flat real mode once; false when the processor cannot (virtual-8086 mode).
inline bool flat_real_mode() {
    static bool entered = false;
    if (!entered) entered = enter_flat_real_mode() != 0;
    return entered;
}

}  // namespace dos
