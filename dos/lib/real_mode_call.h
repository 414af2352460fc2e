// Calls into real-mode code outside the program: software interrupts (the BIOS, DOS, the
// multiplex interrupt) and far procedures (the XMS driver, a card's window function), with every
// general register and DS and ES loaded from a block and read back into it afterwards.
#pragma once
#include <cstdint>

namespace dos {

struct RealModeRegisters {
    std::uint16_t ax, bx, cx, dx, si, di, ds, es, flags;
};
static_assert(sizeof(RealModeRegisters) == 18, "real_mode_call.S reads and writes these offsets");

inline constexpr std::uint16_t CARRY_FLAG = 0x0001;

extern "C" {
// target: segment in the high word, offset in the low word. An interrupt call pushes the flags
// first, as the INT instruction does, so that the handler's IRET returns to us.
__attribute__((regparm(3))) void real_mode_call(RealModeRegisters* regs, std::uint32_t target,
                                                std::uint32_t as_interrupt);
}

inline std::uint32_t far_address(std::uint16_t segment, std::uint16_t offset) {
    return (static_cast<std::uint32_t>(segment) << 16) | offset;
}

// Memory anywhere in the first megabyte, through FS (which gcc's code never uses).
inline std::uint8_t peek(std::uint16_t segment, std::uint16_t offset) {
    std::uint8_t value;
    asm volatile("movw %w1, %%fs\n\tmovb %%fs:(%2), %0"
                 : "=q"(value)
                 : "r"(segment), "r"(static_cast<std::uint32_t>(offset))
                 : "memory");
    return value;
}

inline void poke(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    asm volatile("movw %w0, %%fs\n\tmovb %2, %%fs:(%1)"
                 :
                 : "r"(segment), "r"(static_cast<std::uint32_t>(offset)), "q"(value)
                 : "memory");
}

inline std::uint16_t peek_word(std::uint16_t segment, std::uint16_t offset) {
    return static_cast<std::uint16_t>(peek(segment, offset) |
                                      (peek(segment, static_cast<std::uint16_t>(offset + 1)) << 8));
}

// The handler of an interrupt, from the vector table at 0000:0000.
inline std::uint32_t interrupt_vector(std::uint8_t number) {
    const std::uint16_t at = static_cast<std::uint16_t>(number * 4u);
    return far_address(peek_word(0, static_cast<std::uint16_t>(at + 2)), peek_word(0, at));
}

inline void interrupt(std::uint8_t number, RealModeRegisters& regs) {
    real_mode_call(&regs, interrupt_vector(number), 1);
}

inline void far_call(std::uint32_t target, RealModeRegisters& regs) { real_mode_call(&regs, target, 0); }

// The segment this code runs in (code, data and stack share it).
inline std::uint16_t own_segment() {
    std::uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

// Runs of bytes between this program's segment and another one, with the other segment in DS
// (copy in) or ES (fill) for the one string instruction.
inline void copy_from_far(std::uint16_t segment, std::uint16_t offset, void* to, std::uint16_t count) {
    std::uint32_t si = offset, di = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(to)), cx = count;
    asm volatile("pushw %%ds\n\tmovw %w3, %%ds\n\tcld\n\trep movsb\n\tpopw %%ds"
                 : "+S"(si), "+D"(di), "+c"(cx)
                 : "r"(segment)
                 : "memory");
}

inline void fill_far(std::uint16_t segment, std::uint16_t offset, std::uint8_t value, std::uint16_t count) {
    std::uint32_t di = offset, cx = count;
    asm volatile("pushw %%es\n\tmovw %w2, %%es\n\tcld\n\trep stosb\n\tpopw %%es"
                 : "+D"(di), "+c"(cx)
                 : "r"(segment), "a"(value)
                 : "memory");
}

}  // namespace dos
