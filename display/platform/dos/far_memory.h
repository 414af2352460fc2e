// Far memory on a real PC, inline at every caller: single bytes through FS, runs of bytes with
// the segment registers (FS and GS, which gcc's code never uses) loaded once per run and 32-bit
// moves. No string instructions: with REP STOSD and REP MOVSD (operand-size and segment
// prefixes), the emulator's screen lost pixels of some runs now and then (about one DOS
// comparison run in four, at different places each time), which loops of MOVs never did.
#pragma once
#include <cstdint>

#include "display/platform/far_ptr.h"
#include "dos/lib/real_mode_call.h"

namespace vesadisp::platform {

inline std::uint8_t read_byte(FarPtr p) { return ::dos::peek(p.segment, p.offset); }

inline void write_byte(FarPtr p, std::uint8_t value) { ::dos::poke(p.segment, p.offset, value); }

// Spans: `count` bytes from a far address, none past the end of its segment.

inline void store_span(FarPtr dest, std::uint16_t count, std::uint8_t value) {
    std::uint32_t at = dest.offset, left;
    asm volatile(
        "movw %w[segment], %%gs\n\t"
        "movl %[count], %%ecx\n\t"
        "shrl $2, %%ecx\n\t"
        "jcxz 2f\n"
        "1:\tmovl %[fill], %%gs:(%%di)\n\t"
        "addw $4, %%di\n\t"
        "loop 1b\n"
        "2:\tmovl %[count], %%ecx\n\t"
        "andl $3, %%ecx\n\t"
        "jcxz 4f\n"
        "3:\tmovb %b[fill], %%gs:(%%di)\n\t"
        "incw %%di\n\t"
        "loop 3b\n"
        "4:"
        : "+D"(at), "=&c"(left)
        : [segment] "rm"(dest.segment), [count] "rm"(std::uint32_t{count}), [fill] "a"(value * 0x01010101u)
        : "memory", "cc");
}

// Each byte combined with value by OR (or by exclusive-or when `exclusive`), in place.
inline void combine_span(FarPtr dest, std::uint16_t count, std::uint8_t value, bool exclusive) {
    std::uint32_t at = dest.offset, left;
    const std::uint32_t fill = value * 0x01010101u;
    if (exclusive) {
        asm volatile(
            "movw %w[segment], %%fs\n\t"
            "movl %[count], %%ecx\n\t"
            "shrl $2, %%ecx\n\t"
            "jcxz 2f\n"
            "1:\txorl %[fill], %%fs:(%%bx)\n\t"
            "addw $4, %%bx\n\t"
            "loop 1b\n"
            "2:\tmovl %[count], %%ecx\n\t"
            "andl $3, %%ecx\n\t"
            "jcxz 4f\n"
            "3:\txorb %b[fill], %%fs:(%%bx)\n\t"
            "incw %%bx\n\t"
            "loop 3b\n"
            "4:"
            : "+b"(at), "=&c"(left)
            : [segment] "r"(dest.segment), [count] "r"(std::uint32_t{count}), [fill] "q"(fill)
            : "memory", "cc");
    } else {
        asm volatile(
            "movw %w[segment], %%fs\n\t"
            "movl %[count], %%ecx\n\t"
            "shrl $2, %%ecx\n\t"
            "jcxz 2f\n"
            "1:\torl %[fill], %%fs:(%%bx)\n\t"
            "addw $4, %%bx\n\t"
            "loop 1b\n"
            "2:\tmovl %[count], %%ecx\n\t"
            "andl $3, %%ecx\n\t"
            "jcxz 4f\n"
            "3:\torb %b[fill], %%fs:(%%bx)\n\t"
            "incw %%bx\n\t"
            "loop 3b\n"
            "4:"
            : "+b"(at), "=&c"(left)
            : [segment] "r"(dest.segment), [count] "r"(std::uint32_t{count}), [fill] "q"(fill)
            : "memory", "cc");
    }
}

// Copies between two far places that do not overlap.
inline void copy_span(FarPtr dest, FarPtr source, std::uint16_t count) {
    std::uint32_t to = dest.offset, from = source.offset, left, word;
    asm volatile(
        "movw %w[from_segment], %%fs\n\t"
        "movw %w[to_segment], %%gs\n\t"
        "movl %[count], %%ecx\n\t"
        "shrl $2, %%ecx\n\t"
        "jcxz 2f\n"
        "1:\tmovl %%fs:(%%si), %[word]\n\t"
        "movl %[word], %%gs:(%%di)\n\t"
        "addw $4, %%si\n\t"
        "addw $4, %%di\n\t"
        "loop 1b\n"
        "2:\tmovl %[count], %%ecx\n\t"
        "andl $3, %%ecx\n\t"
        "jcxz 4f\n"
        "3:\tmovb %%fs:(%%si), %b[word]\n\t"
        "movb %b[word], %%gs:(%%di)\n\t"
        "incw %%si\n\t"
        "incw %%di\n\t"
        "loop 3b\n"
        "4:"
        : "+D"(to), "+S"(from), "=&c"(left), [word] "=&a"(word)
        : [to_segment] "rm"(dest.segment), [from_segment] "rm"(source.segment), [count] "rm"(std::uint32_t{count})
        : "memory", "cc");
}

}  // namespace vesadisp::platform
