// A port into a virtual PC, as handed to a loaded driver module.
//
// The module sees the machine only through this table of plain functions: an interrupt, a far call
// to a ROM or driver entry point, and byte access to real-mode memory by segment:offset (video
// windows included). It is a C layout so that it can cross a shared-library boundary unchanged.
#pragma once
#include <cstdint>

extern "C" {

// The registers an interrupt or a far call reads and writes. Bit 0 of flags is the carry flag.
struct PcRegs {
    std::uint16_t ax, bx, cx, dx, si, di, ds, es;
    std::uint16_t flags;
};

inline constexpr std::uint16_t PC_CARRY = 0x0001;

struct PcPort {
    void* machine;
    void (*interrupt)(void* machine, std::uint8_t number, PcRegs* regs);
    void (*far_call)(void* machine, std::uint16_t segment, std::uint16_t offset, PcRegs* regs);
    std::uint8_t (*read8)(void* machine, std::uint16_t segment, std::uint16_t offset);
    void (*write8)(void* machine, std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
    // Paragraph at which the module image was loaded: its code and data segment.
    std::uint16_t module_segment;
};

}  // extern "C"
