// Emulated time inside DOS, for the DOS benchmark: the 8253's channel 0 (1,193,182 clocks a
// second, 0.84 microseconds each) for the part of a BIOS tick, the BIOS tick count (one per
// 65,536 clocks) for the whole ticks. Under the emulator at a fixed number of cycles a
// millisecond, both follow the instruction count, so the same replay gives the same figure.
#pragma once
#include <cstdint>

#include "host/dos/vdhost/call_reader.h"

namespace vdhost {

inline constexpr std::uint32_t TIMER_CLOCKS_PER_SECOND = 1193182;

// A point in time: whole BIOS ticks since midnight and 8253 clocks into the current tick.
struct TimerReading {
    std::uint32_t ticks;
    std::uint16_t clocks;
};

// Puts channel 0 into rate-generator mode (it counts down by one per clock; the BIOS's
// square-wave mode counts by two), keeping the period of 65,536 clocks the tick count relies on.
void start_timer_counting_by_one();

// The time now. Reads the counter and the tick count with interrupts off; a tick whose interrupt
// is pending but not yet counted (the counter has just wrapped) is counted here.
TimerReading read_timer();

// Clocks from `from` to `to`, across midnight too.
std::uint32_t clocks_between(const TimerReading& from, const TimerReading& to);

// A STOPWATCH record of the call list: START takes the time; STOP prints the clocks since.
// Answers 0, or VDHOST's exit code for a damaged record.
int replay_stopwatch(CallReader& in);

}  // namespace vdhost
