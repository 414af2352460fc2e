#include "display/core/dos_services.h"

#include "display/platform/dos.h"

namespace vesadisp {
namespace {

constexpr std::uint16_t ASK_FOR_ALL = 0xFFFF;  // fails, and DOS reports the largest free block
constexpr std::uint16_t TWO_MCBS = 2;

}  // namespace

void print_text(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) dos::write_char(*c);
}

bool fail_with(const char* message) {
    print_text(message);
    return false;
}

std::uint8_t alloc_high(std::uint16_t paragraphs, FarPtr& where) {
    std::uint16_t unused = 0;
    std::uint16_t largest = 0;
    dos::allocate(ASK_FOR_ALL, unused, largest);

    // Under first fit the spacer takes the low part of the largest block and the new block lands
    // at its top. With largest < paragraphs + 2 the size wraps round and DOS refuses it.
    const std::uint16_t spacer_size = static_cast<std::uint16_t>(largest - paragraphs - TWO_MCBS);
    std::uint16_t spacer = 0;
    const std::uint8_t spacer_error = dos::allocate(spacer_size, spacer, unused);
    if (spacer_error != dos::ERROR_NONE) return spacer_error;

    std::uint16_t block = 0;
    const std::uint8_t result = dos::allocate(paragraphs, block, unused);
    if (result == dos::ERROR_NONE) where = FarPtr{0, block};
    dos::free(spacer);
    return result;
}

}  // namespace vesadisp
