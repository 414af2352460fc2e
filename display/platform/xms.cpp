/*
 * Wraps the extended-memory driver. installed and entry_point query the multiplex interrupt. Every
 * other function loads its arguments into registers and far-calls the entry that entry_point
 * returned, with the function number in AH.
 */
#include "display/platform/xms.h"

#include "display/platform/platform.h"

namespace vesadisp::xms {
namespace {

constexpr std::uint8_t MULTIPLEX_INTERRUPT = 0x2F;
constexpr std::uint8_t INSTALLED = 0x80;

// Takes the registers by value so that callers can preload DX, DS or SI, and returns them as the
// driver left them.
platform::Registers call(FarPtr entry, std::uint8_t function, platform::Registers r = {}) {
    r.set_ah(function);
    platform::far_call(entry, r);
    return r;
}

}  // namespace

bool installed() {
    platform::Registers r;
    r.ax = 0x4300;
    platform::interrupt(MULTIPLEX_INTERRUPT, r);
    return r.al() == INSTALLED;
}

FarPtr entry_point() {
    platform::Registers r;
    r.ax = 0x4310;
    platform::interrupt(MULTIPLEX_INTERRUPT, r);
    return FarPtr{r.bx, r.es};
}

std::uint16_t version(FarPtr entry) { return call(entry, 0x00).ax; }

bool allocate(FarPtr entry, std::uint16_t kilobytes, std::uint16_t& handle) {
    platform::Registers r;
    r.dx = kilobytes;
    r = call(entry, 0x09, r);
    // AX is 1 on success; on failure the caller's handle is left unchanged.
    if (r.ax != 1) return false;
    handle = r.dx;
    return true;
}

void free(FarPtr entry, std::uint16_t handle) {
    platform::Registers r;
    r.dx = handle;
    call(entry, 0x0A, r);
}

// The structure is written as it lies in memory: packed, little-endian as the XMS driver reads it.
void move(FarPtr entry, const MoveStruct& m, FarPtr where) {
    platform::write_span(where, &m, sizeof m);
    platform::Registers r;
    // DS:SI must address the copy at `where`, not `m`, because the driver reads the structure
    // through that real-mode far pointer.
    r.ds = where.segment;
    r.si = where.offset;
    call(entry, 0x0B, r);
}

}  // namespace vesadisp::xms
