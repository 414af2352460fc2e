// The platform on a real PC: INT n and far calls through the register block, far memory inline
// (far_memory.h), and the module's own segment from CS (code, data and stack share it).
#include <cstddef>

#include "display/platform/platform.h"
#include "dos/lib/real_mode_call.h"

namespace vesadisp::platform {
namespace {

// The register block is handed to the real-mode call as it is: both structures are nine words
// in the same order.
static_assert(sizeof(Registers) == sizeof(dos::RealModeRegisters));
static_assert(offsetof(Registers, ax) == offsetof(dos::RealModeRegisters, ax) &&
              offsetof(Registers, di) == offsetof(dos::RealModeRegisters, di) &&
              offsetof(Registers, es) == offsetof(dos::RealModeRegisters, es) &&
              offsetof(Registers, flags) == offsetof(dos::RealModeRegisters, flags));

dos::RealModeRegisters& as_real_mode(Registers& regs) { return reinterpret_cast<dos::RealModeRegisters&>(regs); }

}  // namespace

void interrupt(std::uint8_t number, Registers& regs) { dos::interrupt(number, as_real_mode(regs)); }

void far_call(FarPtr target, Registers& regs) {
    dos::far_call(dos::far_address(target.segment, target.offset), as_real_mode(regs));
}

std::uint16_t module_segment() { return dos::own_segment(); }

}  // namespace vesadisp::platform
