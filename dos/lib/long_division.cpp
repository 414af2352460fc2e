// 64-bit division for 16-bit real mode. The 32-bit libgcc versions use instructions that hang
// there, so gcc's calls for 64-bit '/' and '%' land here instead. A divisor that fits 32 bits (the
// drivers' long scales, every point of a long curve) takes two of the 386's 64-by-32-bit
// divisions; a wider one shift-and-subtract, one quotient bit per step.
#include <cstdint>

namespace {

using U64 = std::uint64_t;
using S64 = std::int64_t;

// Long division in base 2^32: the high word's remainder is below the divisor, so the second
// quotient fits 32 bits and DIV never overflows.
U64 divide_by_word(U64 numerator, std::uint32_t divisor, U64* remainder) {
    std::uint32_t high_quotient, low_quotient, rest;
    asm("divl %4"
        : "=a"(high_quotient), "=d"(rest)
        : "a"(static_cast<std::uint32_t>(numerator >> 32)), "d"(0u), "rm"(divisor));
    asm("divl %4"
        : "=a"(low_quotient), "=d"(rest)
        : "a"(static_cast<std::uint32_t>(numerator)), "d"(rest), "rm"(divisor));
    if (remainder != nullptr) *remainder = rest;
    return (U64{high_quotient} << 32) | low_quotient;
}

U64 divide_unsigned(U64 numerator, U64 denominator, U64* remainder) {
    if (denominator == 0) {  // what the hardware would trap on: give an all-ones quotient instead
        if (remainder != nullptr) *remainder = numerator;
        return ~U64{0};
    }
    if ((denominator >> 32) == 0) return divide_by_word(numerator, static_cast<std::uint32_t>(denominator), remainder);
    U64 quotient = 0;
    U64 rest = 0;
    for (int bit = 63; bit >= 0; --bit) {
        rest = (rest << 1) | ((numerator >> bit) & 1u);
        if (rest >= denominator) {
            rest -= denominator;
            quotient |= U64{1} << bit;
        }
    }
    if (remainder != nullptr) *remainder = rest;
    return quotient;
}

U64 magnitude(S64 value) { return value < 0 ? U64{0} - static_cast<U64>(value) : static_cast<U64>(value); }

}  // namespace

extern "C" {

U64 __udivmoddi4(U64 numerator, U64 denominator, U64* remainder) {
    return divide_unsigned(numerator, denominator, remainder);
}

U64 __udivdi3(U64 numerator, U64 denominator) { return divide_unsigned(numerator, denominator, nullptr); }

U64 __umoddi3(U64 numerator, U64 denominator) {
    U64 rest = 0;
    divide_unsigned(numerator, denominator, &rest);
    return rest;
}

// Signed forms: the quotient truncates towards zero, the remainder takes the numerator's sign.
S64 __divmoddi4(S64 numerator, S64 denominator, S64* remainder) {
    U64 rest = 0;
    const U64 q = divide_unsigned(magnitude(numerator), magnitude(denominator), &rest);
    if (remainder != nullptr) *remainder = static_cast<S64>(numerator < 0 ? U64{0} - rest : rest);
    const bool negative = (numerator < 0) != (denominator < 0);
    return static_cast<S64>(negative ? U64{0} - q : q);
}

S64 __divdi3(S64 numerator, S64 denominator) { return __divmoddi4(numerator, denominator, nullptr); }

S64 __moddi3(S64 numerator, S64 denominator) {
    S64 rest = 0;
    __divmoddi4(numerator, denominator, &rest);
    return rest;
}

int __popcountsi2(unsigned int value) {
    int count = 0;
    for (; value != 0; value &= value - 1) ++count;
    return count;
}

}  // extern "C"
