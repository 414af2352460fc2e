// Byte halves and the carry flag of the register set, as interrupt handlers use them.
#pragma once
#include <cstdint>

#include "pc/port.h"

namespace pc {

constexpr std::uint8_t high_byte(std::uint16_t word) { return static_cast<std::uint8_t>(word >> 8); }
constexpr std::uint8_t low_byte(std::uint16_t word) { return static_cast<std::uint8_t>(word & 0xFF); }

constexpr void set_low_byte(std::uint16_t& word, std::uint8_t value) {
    word = static_cast<std::uint16_t>((word & 0xFF00) | value);
}
constexpr void set_high_byte(std::uint16_t& word, std::uint8_t value) {
    word = static_cast<std::uint16_t>((word & 0x00FF) | (value << 8));
}

constexpr void set_carry(PcRegs& regs) { regs.flags = static_cast<std::uint16_t>(regs.flags | PC_CARRY); }
constexpr void clear_carry(PcRegs& regs) { regs.flags = static_cast<std::uint16_t>(regs.flags & ~PC_CARRY); }

}  // namespace pc
