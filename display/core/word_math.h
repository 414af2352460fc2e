// The 16-bit machine's arithmetic written out: results wrap round at 16 bits the way the
// registers do, and magnitudes are taken in 32 bits so that -32768 has one.
#pragma once
#include <cstdint>

#include "display/core/arg_types.h"

namespace vesadisp {

// The low 16 bits of v as a signed word.
constexpr Word wrap(std::int32_t v) { return static_cast<Word>(static_cast<std::uint16_t>(v)); }

constexpr std::int32_t magnitude(std::int32_t v) { return v < 0 ? -v : v; }

// v cut to the signed 16-bit range, where a value past it must not wrap round onto the screen.
constexpr Word clamp_to_word(std::int64_t v) {
    return static_cast<Word>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v));
}

// v cut to the signed 32-bit range.
constexpr Long clamp_to_long(std::int64_t v) {
    constexpr std::int64_t low = -2147483647 - 1, high = 2147483647;
    return static_cast<Long>(v < low ? low : (v > high ? high : v));
}

}  // namespace vesadisp
