// The DOS services (INT 21h) every DOS build of the suite uses: the programs, the printer module
// and the stand-in hosts. Each call answers DOS's error code (0 for success) the way DOS reports
// it, carry set and the code in AX, and on success the value DOS hands back. Names and near
// buffers lie in the caller's own segment; far buffers are given as segment and offset.
#pragma once
#include <cstdint>

#include "dos/lib/real_mode_call.h"

namespace dos {

inline constexpr std::uint16_t STDOUT = 1;
inline constexpr std::uint16_t STDERR = 2;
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

inline std::uint16_t near_offset(const void* p) {
    return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p));
}

// Function 09h: shows text up to, not including, its "$".
inline void print_dollar_text(const char* text) {
    RealModeRegisters r{};
    r.ax = 0x0900;
    r.ds = own_segment();
    r.dx = near_offset(text);
    call_dos(r);
}

inline Answer open_file(const char* name, std::uint8_t mode) {
    RealModeRegisters r{};
    r.ax = static_cast<std::uint16_t>(0x3D00u | mode);
    r.ds = own_segment();
    r.dx = near_offset(name);
    return call_dos(r);
}

// Creates a file with no attributes, or truncates it to length 0 when it exists.
inline Answer create_file(const char* name) {
    RealModeRegisters r{};
    r.ax = 0x3C00;
    r.ds = own_segment();
    r.dx = near_offset(name);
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
    return read_far(handle, own_segment(), near_offset(buffer), count);
}

inline Answer write_near(std::uint16_t handle, const void* buffer, std::uint16_t count) {
    return write_far(handle, own_segment(), near_offset(buffer), count);
}

inline Answer close_file(std::uint16_t handle) {
    RealModeRegisters r{};
    r.ax = 0x3E00;
    r.bx = handle;
    return call_dos(r);
}

// Function 42h: moves the file position (origin 0 start, 1 current, 2 end) and reports the new
// position from the start of the file.
inline Answer seek(std::uint16_t handle, std::int32_t distance, std::uint8_t origin, std::uint32_t& position) {
    RealModeRegisters r{};
    r.ax = static_cast<std::uint16_t>(0x4200u | origin);
    r.bx = handle;
    r.cx = static_cast<std::uint16_t>(static_cast<std::uint32_t>(distance) >> 16);
    r.dx = static_cast<std::uint16_t>(static_cast<std::uint32_t>(distance) & 0xFFFFu);
    const Answer answer = call_dos(r);
    if (answer.error == 0) position = (static_cast<std::uint32_t>(r.dx) << 16) | r.ax;
    return answer;
}

// Function 4300h: value is the file's attributes; fails when no such file exists.
inline Answer file_attributes(const char* name) {
    RealModeRegisters r{};
    r.ax = 0x4300;
    r.ds = own_segment();
    r.dx = near_offset(name);
    const Answer answer = call_dos(r);
    return answer.error == 0 ? Answer{0, r.cx} : answer;
}

// Function 4400h: value is the handle's device information word.
inline Answer device_info(std::uint16_t handle) {
    RealModeRegisters r{};
    r.ax = 0x4400;
    r.bx = handle;
    const Answer answer = call_dos(r);
    return answer.error == 0 ? Answer{0, r.dx} : answer;
}

// Function 4401h: stores a device information word (high byte zero) for the handle.
inline Answer set_device_info(std::uint16_t handle, std::uint16_t info) {
    RealModeRegisters r{};
    r.ax = 0x4401;
    r.bx = handle;
    r.dx = info;
    return call_dos(r);
}

// Function 45h: value is a new handle for the same file or device.
inline Answer duplicate_handle(std::uint16_t handle) {
    RealModeRegisters r{};
    r.ax = 0x4500;
    r.bx = handle;
    return call_dos(r);
}

// Function 46h: makes `target` a second handle for what `handle` leads to (closing it first).
inline Answer force_duplicate(std::uint16_t handle, std::uint16_t target) {
    RealModeRegisters r{};
    r.ax = 0x4600;
    r.bx = handle;
    r.cx = target;
    return call_dos(r);
}

// Function 48h: value is the new block's segment.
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

// Function 4Ah: resizes the block at segment to the paragraphs given.
inline Answer resize_block(std::uint16_t segment, std::uint16_t paragraphs) {
    RealModeRegisters r{};
    r.ax = 0x4A00;
    r.es = segment;
    r.bx = paragraphs;
    return call_dos(r);
}

// Function 4B00h: runs a program (its name and parameter block in our segment) and waits for it.
inline Answer execute(const char* program, const void* parameter_block) {
    RealModeRegisters r{};
    r.ax = 0x4B00;
    r.ds = own_segment();
    r.dx = near_offset(program);
    r.es = own_segment();
    r.bx = near_offset(parameter_block);
    return call_dos(r);
}

// Function 4Dh: the exit code of the program execute last ran.
inline std::uint8_t child_exit_code() {
    RealModeRegisters r{};
    r.ax = 0x4D00;
    call_dos(r);
    return static_cast<std::uint8_t>(r.ax & 0xFFu);
}

// Function 4Ch: ends the program with the exit code.
[[noreturn]] inline void terminate(std::uint8_t code) {
    RealModeRegisters r{};
    r.ax = static_cast<std::uint16_t>(0x4C00u | code);
    call_dos(r);
    for (;;) {
    }
}

// Function 60h: the name as DOS sees it, drive and full directory path in upper case, into a
// buffer of 128 bytes.
inline Answer true_name(const char* name, char* canonical) {
    RealModeRegisters r{};
    r.ax = 0x6000;
    r.ds = own_segment();
    r.si = near_offset(name);
    r.es = own_segment();
    r.di = near_offset(canonical);
    return call_dos(r);
}

}  // namespace dos
