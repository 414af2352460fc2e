// The 1 MB of real-mode memory as plain bytes, and the map of what lives where.
#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "pc/written_spans.h"

namespace pc {

inline constexpr std::uint32_t MEMORY_BYTES = 0x100000;        // 1 MB, addresses wrap here
inline constexpr std::uint32_t VIDEO_WINDOWS_START = 0xA0000;  // A000h-BFFFh: the card's windows
inline constexpr std::uint32_t ROM_START = 0xC0000;            // C000h-FFFFh: read-only

// segment * 16 + offset, wrapping at 1 MB as a real-mode address does.
constexpr std::uint32_t linear_address(std::uint16_t segment, std::uint16_t offset) {
    return (static_cast<std::uint32_t>(segment) * 16u + offset) & (MEMORY_BYTES - 1);
}

constexpr bool in_video_windows(std::uint32_t linear) { return linear >= VIDEO_WINDOWS_START && linear < ROM_START; }

// The bytes behind every address, with no window or ROM rules applied: what the processor sees
// below A0000h, what the ROM holds above C0000h. The window range of this array is never seen.
class RealModeMemory {
public:
    RealModeMemory() : bytes_(MEMORY_BYTES, 0) {}

    std::uint8_t get(std::uint32_t linear) const { return bytes_[linear % MEMORY_BYTES]; }
    void set(std::uint32_t linear, std::uint8_t value) {
        linear %= MEMORY_BYTES;
        bytes_[linear] = value;
        written_.add(linear, 1);
    }
    std::uint16_t get16(std::uint32_t linear) const {
        return static_cast<std::uint16_t>(get(linear) | (get(linear + 1) << 8));
    }
    void set16(std::uint32_t linear, std::uint16_t value) {
        set(linear, static_cast<std::uint8_t>(value & 0xFF));
        set(linear + 1, static_cast<std::uint8_t>(value >> 8));
    }
    const std::uint8_t* data() const { return bytes_.data(); }
    // The `count` bytes from `linear` on, to be written (linear + count <= MEMORY_BYTES).
    std::uint8_t* bytes_to_write(std::uint32_t linear, std::uint32_t count) {
        written_.add(linear, count);
        return bytes_.data() + linear;
    }

    // The bytes written since last taken.
    ByteSpan take_written() { return std::exchange(written_, ByteSpan{}); }
    // Back to the bytes of `saved`: those in `changed` only, or all of them without it.
    void restore(const RealModeMemory& saved, const ByteSpan* changed) {
        written_ = {};
        if (changed == nullptr) {
            bytes_ = saved.bytes_;
        } else if (!changed->empty()) {
            std::copy(saved.bytes_.begin() + changed->first, saved.bytes_.begin() + changed->end,
                      bytes_.begin() + changed->first);
        }
    }

private:
    std::vector<std::uint8_t> bytes_;
    ByteSpan written_;
};

}  // namespace pc
