#include "pc/dos_services.h"

#include "pc/registers.h"

namespace pc {
namespace {

constexpr char STRING_END = '$';
// A "$"-terminated string is looked for in one segment's worth of bytes at most.
constexpr std::uint32_t STRING_LIMIT = 0x10000;

void finish(Regs& regs, std::uint8_t error) {
    if (error == DOS_OK) {
        clear_carry(regs);
        return;
    }
    regs.ax = error;
    set_carry(regs);
}

// 02h: DL to standard output; AL = DL.
void write_character(Console& console, Regs& regs) {
    console.put(static_cast<char>(low_byte(regs.dx)));
    set_low_byte(regs.ax, low_byte(regs.dx));
    clear_carry(regs);
}

// 09h: the string at DS:DX up to "$" to standard output; AL = "$".
void write_string(const Machine& machine, Console& console, Regs& regs) {
    for (std::uint32_t i = 0; i < STRING_LIMIT; ++i) {
        const auto c = static_cast<char>(machine.read8(regs.ds, static_cast<std::uint16_t>(regs.dx + i)));
        if (c == STRING_END) break;
        console.put(c);
    }
    set_low_byte(regs.ax, STRING_END);
    clear_carry(regs);
}

// 48h: BX paragraphs -> AX = segment; on error 8, BX = largest free block.
void allocate(DosArena& arena, Regs& regs) {
    std::uint16_t segment = 0;
    std::uint16_t largest = 0;
    const std::uint8_t error = arena.allocate(regs.bx, Machine::HOST_PSP, segment, largest);
    if (error == DOS_OK) regs.ax = segment;
    if (error == DOS_NOT_ENOUGH_MEMORY) regs.bx = largest;
    finish(regs, error);
}

// 49h: ES = block.
void release(DosArena& arena, Regs& regs) { finish(regs, arena.free(regs.es)); }

// 4Ah: ES = block, BX = new size; on error 8, BX = the most the block can have.
void resize(DosArena& arena, Regs& regs) {
    std::uint16_t largest = 0;
    const std::uint8_t error = arena.resize(regs.es, regs.bx, largest);
    if (error == DOS_NOT_ENOUGH_MEMORY) regs.bx = largest;
    finish(regs, error);
}

}  // namespace

void dos_interrupt(const Machine& machine, DosArena& arena, Console& console, Regs& regs) {
    switch (high_byte(regs.ax)) {
    case 0x02: write_character(console, regs); break;
    case 0x09: write_string(machine, console, regs); break;
    case 0x48: allocate(arena, regs); break;
    case 0x49: release(arena, regs); break;
    case 0x4A: resize(arena, regs); break;
    default: set_carry(regs); break;
    }
}

}  // namespace pc
