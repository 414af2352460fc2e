#include "tools/pcl_patcher/count_text.h"

namespace rastun {

namespace {

// Value of a digit in `base` (10 or 16), or -1 when the character is not one.
int8_t digit_value(uint8_t ch, uint8_t base) {
    if (ch >= '0' && ch <= '9') return static_cast<int8_t>(ch - '0');
    if (base != 16) return -1;
    if (ch >= 'A' && ch <= 'F') return static_cast<int8_t>(ch - 'A' + 10);
    if (ch >= 'a' && ch <= 'f') return static_cast<int8_t>(ch - 'a' + 10);
    return -1;
}

}  // namespace

bool parse_count(const uint8_t (&text)[COUNT_TEXT_LENGTH], int16_t& count) {
    uint8_t at = 0;
    while (at < COUNT_TEXT_LENGTH && text[at] == ' ') ++at;

    bool negative = false;
    if (at < COUNT_TEXT_LENGTH && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }

    uint8_t base = 10;
    if (at < COUNT_TEXT_LENGTH && text[at] == '$') {
        base = 16;
        ++at;
    }
    if (at == COUNT_TEXT_LENGTH) return false;

    // At most three digits: 999 or $FFF fit a 16-bit number whatever the sign.
    int16_t value = 0;
    for (; at < COUNT_TEXT_LENGTH; ++at) {
        const int8_t digit = digit_value(text[at], base);
        if (digit < 0) return false;
        value = static_cast<int16_t>(value * base + digit);
    }
    count = negative ? static_cast<int16_t>(-value) : value;
    return true;
}

}  // namespace rastun
