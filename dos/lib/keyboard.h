// The BIOS keyboard service (INT 16h).
#pragma once
#include <cstdint>

#include "dos/lib/real_mode_call.h"

namespace dos {

// Waits for a key and takes it from the keyboard buffer: scan code high, character low.
inline std::uint16_t wait_for_key() {
    RealModeRegisters r{};  // AH = 0
    interrupt(0x16, r);
    return r.ax;
}

}  // namespace dos
