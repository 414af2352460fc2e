// The platform on a real PC: INT n and far calls through the register block, far memory inline
// (far_memory.h), and the module's own segment from CS (code, data and stack share it).
#include "display/platform/platform.h"
#include "dos/lib/real_mode_call.h"

namespace vesadisp::platform {
namespace {

dos::RealModeRegisters to_real_mode(const Registers& r) {
    return dos::RealModeRegisters{r.ax, r.bx, r.cx, r.dx, r.si, r.di, r.ds, r.es, r.flags};
}

void from_real_mode(Registers& r, const dos::RealModeRegisters& m) {
    r = Registers{m.ax, m.bx, m.cx, m.dx, m.si, m.di, m.ds, m.es, m.flags};
}

}  // namespace

void interrupt(std::uint8_t number, Registers& regs) {
    dos::RealModeRegisters m = to_real_mode(regs);
    dos::interrupt(number, m);
    from_real_mode(regs, m);
}

void far_call(FarPtr target, Registers& regs) {
    dos::RealModeRegisters m = to_real_mode(regs);
    dos::far_call(dos::far_address(target.segment, target.offset), m);
    from_real_mode(regs, m);
}

std::uint16_t module_segment() { return dos::own_segment(); }

}  // namespace vesadisp::platform
