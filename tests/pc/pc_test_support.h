// Small helpers for driving a virtual PC the way a driver does.
#pragma once
#include <cstdint>
#include <string>

#include "pc/machine.h"

namespace pc_test {

// Sets AX through DX in that order. Value-initialising the struct first zeroes every other
// register, the flags and the segment registers.
inline pc::Regs regs_with(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
    pc::Regs regs{};
    regs.ax = ax;
    regs.bx = bx;
    regs.cx = cx;
    regs.dx = dx;
    return regs;
}

// True when the carry flag is set, which these tests read as a failed call.
inline bool carry(const pc::Regs& regs) { return (regs.flags & PC_CARRY) != 0; }

// Writes bytes into memory at segment:offset.
inline void poke_bytes(pc::Machine& machine, std::uint16_t segment, std::uint16_t offset, const std::string& bytes) {
    // The 16-bit cast makes offset + i wrap past FFFFh, so offsets stay within the segment.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        machine.write8(segment, static_cast<std::uint16_t>(offset + i), static_cast<std::uint8_t>(bytes[i]));
    }
}

inline std::string peek_bytes(const pc::Machine& machine, std::uint16_t segment, std::uint16_t offset, std::size_t n) {
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i) {
        bytes.push_back(static_cast<char>(machine.read8(segment, static_cast<std::uint16_t>(offset + i))));
    }
    return bytes;
}

}  // namespace pc_test
