/*
 * Writes text, characters, decimal and four-digit upper-case hexadecimal to standard output.
 */
#include "host/dos/vdhost/output.h"

#include "dos/lib/dos_calls.h"

namespace vdhost {

void print(const char* text) {
    std::uint16_t length = 0;
    while (text[length] != '\0') ++length;
    dos::write_near(dos::STDOUT, text, length);
}

void print_char(char c) { dos::write_near(dos::STDOUT, &c, 1); }

void print_decimal(std::uint32_t value) {
    char digits[11];
    int n = 0;
    // Digits are collected from the lowest one up and printed in reverse. do/while prints 0 as
    // "0".
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0) print_char(digits[--n]);
}

void print_hex4(std::uint16_t value) {
    constexpr char HEX[] = "0123456789ABCDEF";
    // Always four digits: 0xA3 gives "00A3".
    for (int shift = 12; shift >= 0; shift -= 4) print_char(HEX[(value >> shift) & 0xF]);
}

}  // namespace vdhost
