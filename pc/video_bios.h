// The card's BIOS: INT 10h (the VGA functions a driver needs and the VBE functions), the window
// function in ROM, and the ROM contents (mode list, OEM texts) that the VBE blocks point to.
#pragma once
#include <cstdint>

#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/vbe_card.h"

namespace pc {

// Places in the video ROM segment (Machine::VIDEO_ROM_SEGMENT).
inline constexpr std::uint16_t ROM_OEM_STRING = 0x0100;
inline constexpr std::uint16_t ROM_OEM_VENDOR = 0x0120;
inline constexpr std::uint16_t ROM_OEM_PRODUCT = 0x0140;
inline constexpr std::uint16_t ROM_OEM_REVISION = 0x0160;
inline constexpr std::uint16_t ROM_MODE_LIST = 0x0200;  // up to the window function at 0400h

inline constexpr std::uint16_t VBE_SUCCESS = 0x004F;
inline constexpr std::uint16_t VBE_FAILED = 0x014F;

void install_video_rom(RealModeMemory& memory, const CardProfile& card);

// INT 10h. The information blocks are written through the processor's view of memory.
void video_bios_interrupt(Machine& machine, VbeCard& card, Counters& counters, Regs& regs);

// A far call to the window function; the caller has checked that the current mode offers it.
void window_function_call(VbeCard& card, Counters& counters, Regs& regs);

}  // namespace pc
