// The types of the operations' arguments, as the host passes them.
//
// Words are signed 16-bit unless marked otherwise; far pointers carry what the driver does with
// them in their type (FarOut<T> is written, the others are read).
#pragma once
#include <cstdint>

#include "display/platform/far_ptr.h"

namespace vesadisp {

using Word = std::int16_t;
using UWord = std::uint16_t;
using Byte = std::uint8_t;
using Long = std::int32_t;

}  // namespace vesadisp
