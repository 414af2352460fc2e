// The 16-bit machine's arithmetic written out: results wrap round at 16 bits the way the
// registers do, and magnitudes are taken in 32 bits so that -32768 has one.
#pragma once
#include <cstdint>

#include "display/core/arg_types.h"

namespace vesadisp {

// The low 16 bits of v as a signed word.
constexpr Word wrap(std::int32_t v) { return static_cast<Word>(static_cast<std::uint16_t>(v)); }

constexpr std::int32_t magnitude(std::int32_t v) { return v < 0 ? -v : v; }

}  // namespace vesadisp
