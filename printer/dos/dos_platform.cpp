// The printer driver's DOS services, through the DOS service layer (dos/lib).
#include "dos/lib/dos_calls.h"
#include "printer/printer_platform.h"

extern "C" {
// From the link step: the paragraphs of the whole image, its stack included.
extern const char printer_paragraphs[];
}

namespace ljledger::platform {
namespace {

DosResult result_of(const dos::Answer& answer) {
    return answer.error != 0 ? DosResult{answer.error, true} : DosResult{answer.value, false};
}

}  // namespace

void print_dollar_text(const char* text) { dos::print_dollar_text(text); }

// The block keeps at least the whole image: this build's code is larger than the size the
// driver asks for, which counts the bytes of a hand-written image.
DosResult resize_module_block(std::uint16_t paragraphs) {
    const auto image = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(printer_paragraphs));
    return result_of(dos::resize_block(dos::own_segment(), paragraphs < image ? image : paragraphs));
}

DosResult get_device_info(std::uint16_t handle) { return result_of(dos::device_info(handle)); }

DosResult set_device_info(std::uint16_t handle, std::uint16_t info) {
    return result_of(dos::set_device_info(handle, info));
}

DosResult write_handle(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
    return result_of(dos::write_near(handle, bytes, count));
}

}  // namespace ljledger::platform
