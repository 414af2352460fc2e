// The 1 MB of real-mode memory as plain bytes, and the map of what lives where.
#pragma once
#include <cstdint>
#include <vector>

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
    void set(std::uint32_t linear, std::uint8_t value) { bytes_[linear % MEMORY_BYTES] = value; }
    std::uint16_t get16(std::uint32_t linear) const {
        return static_cast<std::uint16_t>(get(linear) | (get(linear + 1) << 8));
    }
    void set16(std::uint32_t linear, std::uint16_t value) {
        set(linear, static_cast<std::uint8_t>(value & 0xFF));
        set(linear + 1, static_cast<std::uint8_t>(value >> 8));
    }
    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace pc
