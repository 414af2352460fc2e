// The DOS services (INT 21h) the DOS-side programs of the suite use, each answering DOS's error
// code (0 for success) the way DOS reports it: carry set and the code in AX.
#pragma once
#include <cstdint>

#include "dos/lib/real_mode_call.h"

namespace dos {

inline constexpr std::uint16_t STDOUT = 1;
inline constexpr std::uint8_t OPEN_READ = 0;
inline constexpr std::uint8_t OPEN_READ_WRITE = 2;

struct Answer {
    std::uint16_t error;  // 0, or DOS's error code
    std::uint16_t value;  // AX on success: a handle, a count, a segment
};

inline Answer call_dos(RealModeRegisters& r) {
    interrupt(0x21, r);
    if ((r.flags & CARRY_FLAG) != 0) return Answer{r.ax, 0};
    return Answer{0, r.ax};
}

inline Answer open_file(const char* name, std::uint8_t mode) {
    RealModeRegisters r{};
    r.ax = static_cast<std::uint16_t>(0x3D00u | mode);
    r.ds = own_segment();
    r.dx = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(name));
    return call_dos(r);
}

inline Answer create_file(const char* name) {
    RealModeRegisters r{};
    r.ax = 0x3C00;
    r.ds = own_segment();
    r.dx = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(name));
    return call_dos(r);
}

// Reads or writes up to count bytes at segment:offset; value is the count done.
inline Answer read_far(std::uint16_t handle, std::uint16_t segment, std::uint16_t offset, std::uint16_t count) {
    RealModeRegisters r{};
    r.ax = 0x3F00;
    r.bx = handle;
    r.cx = count;
    r.ds = segment;
    r.dx = offset;
    return call_dos(r);
}

inline Answer write_far(std::uint16_t handle, std::uint16_t segment, std::uint16_t offset, std::uint16_t count) {
    RealModeRegisters r{};
    r.ax = 0x4000;
    r.bx = handle;
    r.cx = count;
    r.ds = segment;
    r.dx = offset;
    return call_dos(r);
}

inline Answer read_near(std::uint16_t handle, void* buffer, std::uint16_t count) {
    return read_far(handle, own_segment(), static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(buffer)), count);
}

inline Answer write_near(std::uint16_t handle, const void* buffer, std::uint16_t count) {
    return write_far(handle, own_segment(), static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(buffer)),
                     count);
}

inline Answer close_file(std::uint16_t handle) {
    RealModeRegisters r{};
    r.ax = 0x3E00;
    r.bx = handle;
    return call_dos(r);
}

// Function 48h: value is the new block's segment; on failure bx_out gets the largest free block.
inline Answer allocate(std::uint16_t paragraphs) {
    RealModeRegisters r{};
    r.ax = 0x4800;
    r.bx = paragraphs;
    return call_dos(r);
}

inline Answer free_block(std::uint16_t segment) {
    RealModeRegisters r{};
    r.ax = 0x4900;
    r.es = segment;
    return call_dos(r);
}

}  // namespace dos
