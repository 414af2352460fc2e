// The DOS file services, called directly (INT 21h).

#include "dos/lib/real_mode_call.h"
#include "tools/runtime/block_copy.h"
#include "tools/runtime/dos_error.h"
#include "tools/runtime/dos_files.h"

namespace rt {

namespace {

constexpr uint16_t COPY_BLOCK = 4096;
constexpr uint16_t NAME_BYTES = 128;

uint8_t copy_buffer[COPY_BLOCK];

// Runs the call; returns DOS's error code, or DOS_OK with the registers as DOS left them.
uint16_t call(dos::RealModeRegisters& r) {
    dos::interrupt(0x21, r);
    return (r.flags & dos::CARRY_FLAG) != 0 ? r.ax : DOS_OK;
}

void point_at(dos::RealModeRegisters& r, const void* p) {
    const dos::FarAddress at = dos::far_of(p);
    r.ds = at.segment;
    r.dx = at.offset;
}

// Function 60h: the name as DOS sees it, drive and full directory path in upper case.
uint16_t true_name(const char* name, char (&canonical)[NAME_BYTES]) {
    dos::RealModeRegisters r{};
    r.ax = 0x6000;
    const dos::FarAddress from = dos::far_of(name);
    const dos::FarAddress to = dos::far_of(canonical);
    r.ds = from.segment;
    r.si = from.offset;
    r.es = to.segment;
    r.di = to.offset;
    return call(r);
}

bool exists(const char* name) {
    dos::RealModeRegisters r{};
    r.ax = 0x4300;  // get attributes
    point_at(r, name);
    return call(r) == DOS_OK;
}

bool same_text(const char* a, const char* b) {
    for (; *a != '\0' || *b != '\0'; ++a, ++b) {
        if (*a != *b) return false;
    }
    return true;
}

}  // namespace

uint16_t dos_open(const char* path, OpenMode mode, DosHandle& handle) {
    dos::RealModeRegisters r{};
    r.ax = static_cast<uint16_t>(0x3D00u | static_cast<uint8_t>(mode));
    point_at(r, path);
    const uint16_t error = call(r);
    if (error == DOS_OK) handle = r.ax;
    return error;
}

uint16_t dos_create(const char* path, DosHandle& handle) {
    dos::RealModeRegisters r{};
    r.ax = 0x3C00;
    r.cx = 0;  // no attributes
    point_at(r, path);
    const uint16_t error = call(r);
    if (error == DOS_OK) handle = r.ax;
    return error;
}

uint16_t dos_read(DosHandle handle, uint8_t* buffer, uint16_t count, uint16_t& done) {
    dos::RealModeRegisters r{};
    r.ax = 0x3F00;
    r.bx = handle;
    r.cx = count;
    point_at(r, buffer);
    const uint16_t error = call(r);
    done = error == DOS_OK ? r.ax : 0;
    return error;
}

uint16_t dos_write(DosHandle handle, const uint8_t* buffer, uint16_t count, uint16_t& done) {
    dos::RealModeRegisters r{};
    r.ax = 0x4000;
    r.bx = handle;
    r.cx = count;
    point_at(r, buffer);
    const uint16_t error = call(r);
    done = error == DOS_OK ? r.ax : 0;
    return error;
}

uint16_t dos_seek(DosHandle handle, int32_t distance, SeekOrigin origin, uint32_t& position) {
    dos::RealModeRegisters r{};
    r.ax = static_cast<uint16_t>(0x4200u | static_cast<uint8_t>(origin));
    r.bx = handle;
    r.cx = static_cast<uint16_t>(static_cast<uint32_t>(distance) >> 16);
    r.dx = static_cast<uint16_t>(static_cast<uint32_t>(distance) & 0xFFFFu);
    const uint16_t error = call(r);
    if (error == DOS_OK) position = (static_cast<uint32_t>(r.dx) << 16) | r.ax;
    return error;
}

uint16_t dos_close(DosHandle handle) {
    dos::RealModeRegisters r{};
    r.ax = 0x3E00;
    r.bx = handle;
    return call(r);
}

uint16_t dos_copy(DosHandle from, DosHandle to, uint32_t count, uint32_t& copied, bool& disk_full) {
    copied = 0;
    disk_full = false;
    return copy_by_blocks(from, to, copy_buffer, COPY_BLOCK, count, copied, disk_full);
}

uint16_t dos_same_file(const char* first, const char* second, bool& same) {
    same = false;
    if (!exists(first) || !exists(second)) return DOS_OK;
    char a[NAME_BYTES], b[NAME_BYTES];
    if (true_name(first, a) != DOS_OK || true_name(second, b) != DOS_OK) return DOS_OK;
    same = same_text(a, b);
    return DOS_OK;
}

}  // namespace rt
