// Far pointers: a segment and an offset, as real-mode code addresses memory outside its own segment.
#pragma once
#include <cstdint>

namespace vesadisp {

// Layout as a far pointer lies in memory: the offset in the low word, the segment in the high word.
struct FarPtr {
    std::uint16_t offset = 0;
    std::uint16_t segment = 0;

    constexpr bool is_null() const { return offset == 0 && segment == 0; }
    // The same segment, offset moved by delta with 16-bit wrap-around.
    constexpr FarPtr plus(std::uint16_t delta) const {
        return FarPtr{static_cast<std::uint16_t>(offset + delta), segment};
    }
    constexpr bool operator==(const FarPtr&) const = default;
};
static_assert(sizeof(FarPtr) == 4);

inline constexpr FarPtr NULL_FAR{0, 0};

// A far pointer with a meaning the host must know when it passes one: what the driver does with it.
// All are laid out exactly as FarPtr.
template <typename T>
struct FarOut {  // the driver stores one T there
    FarPtr ptr;
};
struct FarCString {  // NUL-terminated text, read up to a limit
    FarPtr ptr;
};
struct FarCountedString {  // a count byte followed by that many characters
    FarPtr ptr;
};
struct FarBits {  // a one-bit-per-pixel image
    FarPtr ptr;
};
struct FarLink {  // the host's DriverLink record
    FarPtr ptr;
};
static_assert(sizeof(FarOut<std::uint16_t>) == 4 && sizeof(FarCString) == 4 && sizeof(FarBits) == 4);

}  // namespace vesadisp
