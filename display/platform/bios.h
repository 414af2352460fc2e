// The system BIOS services the driver uses (INT 15h).
#pragma once
#include <cstdint>

namespace vesadisp::bios {

// Function 86h: waits the given number of microseconds while interrupts run. A BIOS without the
// function returns at once, which costs nothing but the wait.
void wait(std::uint32_t microseconds);

}  // namespace vesadisp::bios
