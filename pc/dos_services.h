// INT 21h: the DOS functions of the virtual PC (console output and the memory arena).
#pragma once
#include "pc/console.h"
#include "pc/dos_arena.h"
#include "pc/machine.h"

namespace pc {

// Blocks allocated through INT 21h belong to the host's process (Machine::HOST_PSP).
void dos_interrupt(const Machine& machine, DosArena& arena, Console& console, Regs& regs);

}  // namespace pc
