#include "pc/machine.h"

namespace pc {
namespace {

Machine& machine_of(void* machine) { return *static_cast<Machine*>(machine); }

}  // namespace
}  // namespace pc

// The port's entries: plain functions with C linkage that hand each call to the machine.
extern "C" {

static void pc_port_interrupt(void* machine, std::uint8_t number, PcRegs* regs) {
    pc::machine_of(machine).interrupt(number, *regs);
}

static void pc_port_far_call(void* machine, std::uint16_t segment, std::uint16_t offset, PcRegs* regs) {
    pc::machine_of(machine).far_call(segment, offset, *regs);
}

static std::uint8_t pc_port_read8(void* machine, std::uint16_t segment, std::uint16_t offset) {
    return pc::machine_of(machine).read8(segment, offset);
}

static void pc_port_write8(void* machine, std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    pc::machine_of(machine).write8(segment, offset, value);
}

}  // extern "C"

namespace pc {

PcPort Machine::port(std::uint16_t module_segment) {
    return PcPort{this, &pc_port_interrupt, &pc_port_far_call, &pc_port_read8, &pc_port_write8, module_segment};
}

}  // namespace pc
