// Far memory on a real PC, inline at every caller: single bytes through FS, runs of bytes with
// the segment registers loaded once per run and string or 32-bit instructions where the new
// value does not depend on the old one. gcc's code assumes ES == DS, so a run that writes
// through ES puts it back.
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
        "pushw %%es\n\t"
        "movw %w[segment], %%es\n\t"
        "movl %[count], %%ecx\n\t"
        "shrl $2, %%ecx\n\t"
        "rep stosl\n\t"
        "movl %[count], %%ecx\n\t"
        "andl $3, %%ecx\n\t"
        "rep stosb\n\t"
        "popw %%es"
        : "+D"(at), "=&c"(left)
        : [segment] "r"(dest.segment), [count] "r"(std::uint32_t{count}), "a"(value * 0x01010101u)
        : "memory");
}

// The loop of a combined span with OP ("or" or "xor"): whole 32-bit words first, then the bytes
// left over, through FS at BX.
#define VESADISP_COMBINE_SPAN(op)                                                          \
    asm volatile(                                                                          \
        "movw %w[segment], %%fs\n\t"                                                       \
        "movl %[count], %%ecx\n\t"                                                         \
        "shrl $2, %%ecx\n\t"                                                               \
        "jcxz 2f\n"                                                                        \
        "1:\t" op                                                                          \
        "l %[fill], %%fs:(%%bx)\n\t"                                                       \
        "addw $4, %%bx\n\t"                                                                \
        "loop 1b\n"                                                                        \
        "2:\tmovl %[count], %%ecx\n\t"                                                     \
        "andl $3, %%ecx\n\t"                                                               \
        "jcxz 4f\n"                                                                        \
        "3:\t" op                                                                          \
        "b %b[fill], %%fs:(%%bx)\n\t"                                                      \
        "incw %%bx\n\t"                                                                    \
        "loop 3b\n"                                                                        \
        "4:"                                                                               \
        : "+b"(at), "=&c"(left)                                                            \
        : [segment] "r"(dest.segment), [count] "r"(std::uint32_t{count}), [fill] "q"(fill) \
        : "memory", "cc")

// Each byte combined with value by OR (or by exclusive-or when `exclusive`), in place.
inline void combine_span(FarPtr dest, std::uint16_t count, std::uint8_t value, bool exclusive) {
    std::uint32_t at = dest.offset, left;
    const std::uint32_t fill = value * 0x01010101u;
    if (exclusive) {
        VESADISP_COMBINE_SPAN("xor");
    } else {
        VESADISP_COMBINE_SPAN("or");
    }
}

#undef VESADISP_COMBINE_SPAN

// Copies between two far places that do not overlap.
inline void copy_span(FarPtr dest, FarPtr source, std::uint16_t count) {
    std::uint32_t to = dest.offset, from = source.offset, left;
    asm volatile(
        "pushw %%es\n\t"
        "movw %w[to_segment], %%es\n\t"
        "movw %w[from_segment], %%fs\n\t"
        "movl %[count], %%ecx\n\t"
        "shrl $2, %%ecx\n\t"
        "rep movsl %%fs:(%%si), %%es:(%%di)\n\t"
        "movl %[count], %%ecx\n\t"
        "andl $3, %%ecx\n\t"
        "rep movsb %%fs:(%%si), %%es:(%%di)\n\t"
        "popw %%es"
        : "+D"(to), "+S"(from), "=&c"(left)
        : [to_segment] "r"(dest.segment), [from_segment] "r"(source.segment), [count] "r"(std::uint32_t{count})
        : "memory");
}

// Copies `count` bytes of the driver's own variables (a near address: DS, which equals SS) to a
// far place.
inline void write_span(FarPtr dest, const void* source, std::uint16_t count) {
    std::uint32_t to = dest.offset, from = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(source)), left;
    asm volatile(
        "pushw %%es\n\t"
        "movw %w[to_segment], %%es\n\t"
        "movl %[count], %%ecx\n\t"
        "rep movsb (%%si), %%es:(%%di)\n\t"
        "popw %%es"
        : "+D"(to), "+S"(from), "=&c"(left)
        : [to_segment] "r"(dest.segment), [count] "r"(std::uint32_t{count})
        : "memory");
}

}  // namespace vesadisp::platform
