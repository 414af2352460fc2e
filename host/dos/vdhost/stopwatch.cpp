#include "host/dos/vdhost/stopwatch.h"

#include "dos/lib/real_mode_call.h"
#include "host/dos/vdhost/call_list_format.h"
#include "host/dos/vdhost/output.h"

namespace vdhost {
namespace {

constexpr std::uint16_t PIT_CHANNEL_0 = 0x40;
constexpr std::uint16_t PIT_COMMAND = 0x43;
constexpr std::uint8_t CHANNEL_0_RATE_GENERATOR = 0x34;  // channel 0, low then high byte, mode 2, binary
constexpr std::uint8_t CHANNEL_0_LATCH = 0x00;
constexpr std::uint16_t PIC_COMMAND = 0x20;
constexpr std::uint8_t PIC_READ_REQUESTS = 0x0A;  // OCW3: the next read gives the request register
constexpr std::uint8_t TIMER_REQUEST = 0x01;      // IRQ 0
constexpr std::uint16_t BIOS_DATA = 0x0040;
constexpr std::uint16_t TICK_COUNT = 0x006C;       // dword, ticks since midnight
constexpr std::uint32_t TICKS_PER_DAY = 0x1800B0;  // where the BIOS wraps the count
constexpr std::uint32_t CLOCKS_PER_TICK = 65536;
constexpr std::uint16_t JUST_WRAPPED = 0x8000;  // a pending tick with fewer clocks gone is not yet counted

void out_byte(std::uint16_t port, std::uint8_t value) { asm volatile("outb %0, %1" : : "a"(value), "Nd"(port)); }

std::uint8_t in_byte(std::uint16_t port) {
    std::uint8_t value;
    asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
    return value;
}

std::uint32_t peek_dword(std::uint16_t segment, std::uint16_t offset) {
    return dos::peek_word(segment, offset) |
           (static_cast<std::uint32_t>(dos::peek_word(segment, static_cast<std::uint16_t>(offset + 2))) << 16);
}

TimerReading started{};

constexpr int EXIT_DAMAGED = 2;  // VDHOST's code for a usage or file problem

}  // namespace

void start_timer_counting_by_one() {
    asm volatile("cli");
    out_byte(PIT_COMMAND, CHANNEL_0_RATE_GENERATOR);
    out_byte(PIT_CHANNEL_0, 0);  // 0 stands for 65,536
    out_byte(PIT_CHANNEL_0, 0);
    asm volatile("sti");
}

TimerReading read_timer() {
    asm volatile("cli");
    out_byte(PIT_COMMAND, CHANNEL_0_LATCH);
    const std::uint8_t low = in_byte(PIT_CHANNEL_0);
    const std::uint8_t high = in_byte(PIT_CHANNEL_0);
    std::uint32_t ticks = peek_dword(BIOS_DATA, TICK_COUNT);
    out_byte(PIC_COMMAND, PIC_READ_REQUESTS);
    const bool tick_pending = (in_byte(PIC_COMMAND) & TIMER_REQUEST) != 0;
    asm volatile("sti");
    // The counter runs down from 65,536 (read as 0): the clocks gone in this tick.
    const std::uint16_t gone = static_cast<std::uint16_t>(0u - static_cast<std::uint16_t>(low | (high << 8)));
    if (tick_pending && gone < JUST_WRAPPED) ++ticks;
    return TimerReading{ticks, gone};
}

std::uint32_t clocks_between(const TimerReading& from, const TimerReading& to) {
    const std::uint32_t ticks = to.ticks >= from.ticks ? to.ticks - from.ticks : to.ticks + TICKS_PER_DAY - from.ticks;
    return ticks * CLOCKS_PER_TICK + to.clocks - from.clocks;
}

int replay_stopwatch(CallReader& in) {
    std::uint8_t action = 0;
    if (!in.byte(action) || (action != call_list::START && action != call_list::STOP)) {
        print("VDHOST: call list damaged\r\n");
        return EXIT_DAMAGED;
    }
    if (action == call_list::START) {
        start_timer_counting_by_one();
        started = read_timer();
        return 0;
    }
    const TimerReading now = read_timer();
    print("stopwatch clocks=");
    print_decimal(clocks_between(started, now));
    print_char('\n');
    return 0;
}

}  // namespace vdhost
