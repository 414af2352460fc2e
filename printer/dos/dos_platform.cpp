// The printer driver's DOS services, called directly (INT 21h).
#include "dos/lib/real_mode_call.h"
#include "printer/printer_platform.h"

extern "C" {
// From the link step: the paragraphs of the whole image, its stack included.
extern const char printer_paragraphs[];
}

namespace ljledger::platform {
namespace {

DosResult dos(dos::RealModeRegisters& r) {
    dos::interrupt(0x21, r);
    return DosResult{r.ax, (r.flags & dos::CARRY_FLAG) != 0};
}

std::uint16_t offset_of(const void* p) { return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p)); }

}  // namespace

void print_dollar_text(const char* text) {
    dos::RealModeRegisters r{};
    r.ax = 0x0900;
    r.ds = dos::own_segment();
    r.dx = offset_of(text);
    dos(r);
}

// The block keeps at least the whole image: this build's code is larger than the size the
// driver asks for, which counts the bytes of a hand-written image.
DosResult resize_module_block(std::uint16_t paragraphs) {
    const auto image = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(printer_paragraphs));
    dos::RealModeRegisters r{};
    r.ax = 0x4A00;
    r.es = dos::own_segment();
    r.bx = paragraphs < image ? image : paragraphs;
    return dos(r);
}

DosResult get_device_info(std::uint16_t handle) {
    dos::RealModeRegisters r{};
    r.ax = 0x4400;
    r.bx = handle;
    const DosResult result = dos(r);
    return result.carry ? result : DosResult{r.dx, false};
}

DosResult set_device_info(std::uint16_t handle, std::uint16_t info) {
    dos::RealModeRegisters r{};
    r.ax = 0x4401;
    r.bx = handle;
    r.dx = info;
    return dos(r);
}

DosResult write_handle(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
    dos::RealModeRegisters r{};
    r.ax = 0x4000;
    r.bx = handle;
    r.cx = count;
    r.ds = dos::own_segment();
    r.dx = offset_of(bytes);
    return dos(r);
}

}  // namespace ljledger::platform
