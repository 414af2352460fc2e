/*
 * Checks how the machine routes calls. A port struct of function pointers forwards reads, writes,
 * interrupts and far calls to its machine. Unknown far call addresses and interrupt vectors record
 * faults, and console output can be echoed to standard output.
 */
#include <gtest/gtest.h>

#include "pc/machine.h"
#include "tests/pc/pc_test_support.h"

using pc::Machine;
using pc_test::carry;
using pc_test::regs_with;

namespace {

TEST(Machine, PortHandsEveryCallToTheMachine) {
    Machine machine;
    // The port carries the machine pointer that each of its functions is called with, plus the
    // module segment given here.
    const PcPort port = machine.port(0x1234);
    EXPECT_EQ(port.module_segment, 0x1234);

    port.write8(port.machine, 0x2000, 0x0010, 0x5C);
    EXPECT_EQ(machine.read8(0x2000, 0x0010), 0x5C);
    EXPECT_EQ(port.read8(port.machine, 0x2000, 0x0010), 0x5C);

    PcRegs regs = regs_with(0x0200, 0, 0, 'x');
    port.interrupt(port.machine, 0x21, &regs);
    EXPECT_EQ(machine.console(), "x");

    regs = regs_with(0x0000);
    port.far_call(port.machine, Machine::XMS_ENTRY_SEGMENT, Machine::XMS_ENTRY_OFFSET, &regs);
    EXPECT_EQ(regs.ax, 0x0300);
}

TEST(Machine, UnknownCallsAreFaultsOrCarry) {
    Machine machine;
    pc::Regs regs = regs_with(0x1234, 0x5678);
    // Nothing answers at 1000:0000, so the registers stay unchanged and one fault naming that
    // address is recorded.
    machine.far_call(0x1000, 0x0000, regs);
    EXPECT_EQ(regs.ax, 0x1234);
    EXPECT_EQ(regs.bx, 0x5678);
    ASSERT_EQ(machine.faults().size(), 1u);
    EXPECT_NE(machine.faults()[0].find("1000:0000"), std::string::npos);

    // INT 13h has no handler, so carry is set and a second fault is added.
    machine.interrupt(0x13, regs);
    EXPECT_TRUE(carry(regs));
    EXPECT_EQ(machine.faults().size(), 2u);

    // functions a handler does not know: carry set, AX unchanged, no fault
    for (auto [number, ax] : {std::pair{0x21, 0x3000}, {0x10, 0x1A00}, {0x2F, 0x1600}}) {
        regs = regs_with(static_cast<std::uint16_t>(ax));
        machine.interrupt(static_cast<std::uint8_t>(number), regs);
        EXPECT_TRUE(carry(regs));
        EXPECT_EQ(regs.ax, ax);
    }
    EXPECT_EQ(machine.faults().size(), 2u);
}

TEST(Machine, ConsoleEchoCopiesToStandardOutput) {
    Machine machine;
    machine.set_console_echo(true);
    testing::internal::CaptureStdout();
    pc::Regs regs = regs_with(0x0200, 0, 0, 'E');
    machine.interrupt(0x21, regs);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "E");
    EXPECT_EQ(machine.console(), "E");
}

}  // namespace
