#pragma once
// Decimal text of a number, right-aligned in a field.

#include <cstdint>

namespace rt {

struct NumberText {
    char text[12];  // sign, up to 10 digits, NUL
    uint8_t length;
};

// `value` in decimal, padded on the left with spaces to `width` characters (a wider number keeps
// all its digits).
NumberText decimal_text(int32_t value, uint8_t width = 0);

}  // namespace rt
