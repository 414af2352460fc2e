// What the display driver needs of the PC: interrupts, far calls and far memory. Nothing else.
//
// On DOS these are the INT instruction, a far CALL and segment-register access; the hosted build
// forwards them to a virtual PC (display/platform/hosted/).
#pragma once
#include <cstdint>

#include "display/platform/far_ptr.h"
// Bytes and runs of bytes in far memory: display/platform/dos/ or display/platform/hosted/, by
// the build's include path, so that the DOS build's accesses are inline at their callers.
#include "far_memory.h"

namespace vesadisp::platform {

struct Registers {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, ds = 0, es = 0;
    std::uint16_t flags = 0;

    bool carry() const { return (flags & 1u) != 0; }
    std::uint8_t al() const { return static_cast<std::uint8_t>(ax & 0xFFu); }
    void set_ah(std::uint8_t v) { ax = static_cast<std::uint16_t>((ax & 0x00FFu) | (unsigned{v} << 8)); }
};

void interrupt(std::uint8_t number, Registers& regs);
void far_call(FarPtr target, Registers& regs);

// The segment the module was loaded at: its code and its data.
std::uint16_t module_segment();

[[gnu::always_inline]] inline std::uint16_t read_word(FarPtr p) {
    return static_cast<std::uint16_t>(read_byte(p) | (read_byte(p.plus(1)) << 8));
}
inline void write_word(FarPtr p, std::uint16_t value) {
    write_byte(p, static_cast<std::uint8_t>(value & 0xFFu));
    write_byte(p.plus(1), static_cast<std::uint8_t>(value >> 8));
}
inline FarPtr read_far(FarPtr p) { return FarPtr{read_word(p), read_word(p.plus(2))}; }
inline void write_far(FarPtr p, FarPtr value) {
    write_word(p, value.offset);
    write_word(p.plus(2), value.segment);
}
// A place inside the module's own segment.
inline FarPtr module_ptr(std::uint16_t offset) { return FarPtr{offset, module_segment()}; }

}  // namespace vesadisp::platform
