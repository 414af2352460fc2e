// The graphics card: its video memory, the current mode and the two windows through which
// A000h-BFFFFh shows video memory.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "pc/profile.h"
#include "pc/written_spans.h"

namespace pc {

inline constexpr int WINDOW_A = 0;
inline constexpr int WINDOW_B = 1;

inline constexpr std::uint16_t VGA_TEXT_MODE = 0x03;
inline constexpr std::uint16_t VGA_GRAPHICS_MODE = 0x13;

inline constexpr std::uint32_t DISPLAY_SETTLE_MICROSECONDS = 50000;

class VbeCard {
public:
    explicit VbeCard(const CardProfile& profile);
    VbeCard(const VbeCard&) = delete;
    VbeCard& operator=(const VbeCard&) = delete;

    const CardProfile& profile() const { return profile_; }
    const ModeProfile* find_mode(std::uint16_t number) const;  // a mode of the list, or nullptr
    static bool is_vga_mode(std::uint16_t number);
    // A mode that 4F02h accepts: a VESA mode of the list or one of the VGA modes.
    bool can_set(std::uint16_t number) const;

    std::uint16_t mode() const { return mode_; }
    const ModeProfile* vesa_mode() const { return vesa_mode_; }  // nullptr in a VGA mode
    // Enters the mode (number without flag bits); video memory cleared unless kept, windows at 0.
    void set_mode(std::uint16_t number, bool keep_memory);
    // After a VESA mode set the card settles for DISPLAY_SETTLE_MICROSECONDS of BIOS waits
    // (INT 15h AH=86h); video memory written before then may be overwritten by the redraw of
    // the old mode, as on the emulated card the DOS builds run on.
    void waited(std::uint32_t microseconds);
    // True for the first write to video memory while the card settles, once per mode set.
    bool early_write();

    bool window_exists(int window) const;
    bool offers_window_function() const { return vesa_mode_ && vesa_mode_->window_function; }
    std::uint16_t position(int window) const { return positions_[window]; }
    void set_position(int window, std::uint16_t position);

    // Access at a linear address in A0000h-BFFFFh, through whichever window serves it.
    std::uint8_t read_window(std::uint32_t linear) const;
    // False when the write missed the visible screen: lost, or in video memory past the screen.
    bool write_window(std::uint32_t linear, std::uint8_t value);

    // Handing out the memory for writing gives up knowing where it is clear.
    std::vector<std::uint8_t>& video_memory() {
        not_clear_.add(0, static_cast<std::uint32_t>(video_memory_.size()));
        return video_memory_;
    }
    const std::vector<std::uint8_t>& video_memory() const { return video_memory_; }
    std::uint8_t screen_pixel(int x, int y) const;

    // `count` bytes of video memory from `address` on set to `value`, as written; false, changing
    // nothing, when they run past its end.
    bool fill(std::uint32_t address, std::uint32_t count, std::uint8_t value);
    // The video memory written (through the windows or by a clearing mode set) since last taken.
    ByteSpan take_written();
    // Back to the mode, window positions and video memory of `saved` (a card of the same
    // profile); only the bytes in `changed` are copied, or all of them without it.
    void restore(const VbeCard& saved, const ByteSpan* changed);

private:
    struct Window {
        std::uint8_t attributes;
        std::uint16_t segment;
    };
    Window window(int number) const;
    // A window as the processor reaches it: from `base` (linear) on for `size` bytes, at video
    // memory address `start` (every access goes through here: worked out once per change).
    struct MappedWindow {
        std::uint8_t attributes = 0;
        std::uint32_t base = 0;
        std::uint32_t size = 0;
        std::uint64_t start = 0;
    };
    void map_windows();
    // The video memory address behind `linear` through a window with the attribute `needed`;
    // false when no such window covers it or the address lies past the end of video memory.
    bool video_address(std::uint32_t linear, std::uint8_t needed, std::uint32_t& address) const;

    CardProfile profile_;
    std::uint32_t settle_left_ = 0;  // microseconds of BIOS waits still due since the last mode set
    bool early_write_seen_ = false;
    std::vector<std::uint8_t> video_memory_;
    std::uint16_t mode_;
    const ModeProfile* vesa_mode_ = nullptr;
    std::array<std::uint16_t, 2> positions_{};
    std::array<MappedWindow, 2> mapped_{};
    ByteSpan written_;
    ByteSpan not_clear_;  // with written_, what may not hold zeroes: what a clearing mode set fills
};

}  // namespace pc
