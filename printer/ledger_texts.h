// The two console lines init_module shows, as "$"-terminated DOS strings.
#pragma once

#include <array>
#include <cstddef>

namespace ljledger {

// Bytes of a string literal without its NUL, so the "$" is the last byte of the array.
template <std::size_t N>
constexpr std::array<char, N - 1> dollar_text(const char (&text)[N]) {
    std::array<char, N - 1> bytes{};
    for (std::size_t i = 0; i + 1 < N; ++i) bytes[i] = text[i];
    return bytes;
}

inline constexpr auto BANNER = dollar_text("HP LASER 2000 (300 dpi) (Ledger Paper) Printer Driver  V4.20\r\n$");

// No CR LF: the console cursor stays at the end of this line.
inline constexpr auto NOTICE = dollar_text("Licensed for use with the Tarvo 386 CAD program only$");

static_assert(BANNER.size() == 63 && BANNER.back() == '$');
static_assert(NOTICE.size() == 53 && NOTICE.back() == '$');

}  // namespace ljledger
