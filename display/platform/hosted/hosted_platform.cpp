// The platform as a virtual PC: every operation goes through the port the loading host hands over.
#include "display/platform/hosted/attach.h"
#include "display/platform/platform.h"

namespace vesadisp::platform {
namespace {

// Zero until attach copies the host's port in. Every call below goes through its function pointers
// with its machine handle, so none of them may run before attach.
PcPort attached_port{};

// Copies the registers in the order ax, bx, cx, dx, si, di, ds, es, flags, so the host sees every
// register and may change any of them. from_pc then replaces the whole block with the host's
// answer.
PcRegs to_pc(const Registers& r) { return PcRegs{r.ax, r.bx, r.cx, r.dx, r.si, r.di, r.ds, r.es, r.flags}; }
void from_pc(Registers& r, const PcRegs& p) { r = Registers{p.ax, p.bx, p.cx, p.dx, p.si, p.di, p.ds, p.es, p.flags}; }

}  // namespace

void attach(const PcPort& port) { attached_port = port; }

void interrupt(std::uint8_t number, Registers& regs) {
    PcRegs pc = to_pc(regs);
    attached_port.interrupt(attached_port.machine, number, &pc);
    from_pc(regs, pc);
}

void far_call(FarPtr target, Registers& regs) {
    PcRegs pc = to_pc(regs);
    attached_port.far_call(attached_port.machine, target.segment, target.offset, &pc);
    from_pc(regs, pc);
}

std::uint8_t read_byte(FarPtr p) { return attached_port.read8(attached_port.machine, p.segment, p.offset); }

void write_byte(FarPtr p, std::uint8_t value) {
    attached_port.write8(attached_port.machine, p.segment, p.offset, value);
}

// Each byte goes through write_byte at offset plus i, which wraps within the segment, so a span
// must stay inside one segment.
void store_span(FarPtr dest, std::uint16_t count, std::uint8_t value) {
    for (std::uint16_t i = 0; i < count; ++i) write_byte(dest.plus(i), value);
}

// Each byte is read, combined and written back, so the virtual PC records one read and one write
// for it.
void combine_span(FarPtr dest, std::uint16_t count, std::uint8_t value, bool exclusive) {
    for (std::uint16_t i = 0; i < count; ++i) {
        const std::uint8_t old = read_byte(dest.plus(i));
        write_byte(dest.plus(i), static_cast<std::uint8_t>(exclusive ? old ^ value : old | value));
    }
}

// Copies byte by byte from the start, which gives the right result only when the spans do not
// overlap.
void copy_span(FarPtr dest, FarPtr source, std::uint16_t count) {
    for (std::uint16_t i = 0; i < count; ++i) write_byte(dest.plus(i), read_byte(source.plus(i)));
}

void write_span(FarPtr dest, const void* source, std::uint16_t count) {
    const auto* bytes = static_cast<const std::uint8_t*>(source);
    for (std::uint16_t i = 0; i < count; ++i) write_byte(dest.plus(i), bytes[i]);
}

// The load segment the host put in the port, taking the place of CS on a real PC.
std::uint16_t module_segment() { return attached_port.module_segment; }

}  // namespace vesadisp::platform
