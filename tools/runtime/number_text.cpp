/*
 * Formats a signed 32-bit value as right-aligned decimal text in a fixed buffer, returning the
 * text and its length.
 */
#include "tools/runtime/number_text.h"

namespace rt {

NumberText decimal_text(int32_t value, uint8_t width) {
    constexpr uint8_t MAX_WIDTH = sizeof(NumberText::text) - 1;
    // The clamp keeps padding plus NUL within the 12-byte buffer.
    if (width > MAX_WIDTH) width = MAX_WIDTH;

    // Digits from the right; the magnitude in 32-bit unsigned so that INT32_MIN works.
    char digits[10];
    uint8_t count = 0;
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0);

    // Example: -42 with width 6 gives count 2 and used 3, so three spaces, '-', '4', '2', length
    // 6.
    const uint8_t used = static_cast<uint8_t>(count + (value < 0 ? 1 : 0));
    NumberText out{};
    uint8_t at = 0;
    for (uint8_t pad = used; pad < width; ++pad) out.text[at++] = ' ';
    if (value < 0) out.text[at++] = '-';
    while (count > 0) out.text[at++] = digits[--count];
    out.text[at] = '\0';
    out.length = at;
    return out;
}

}  // namespace rt
