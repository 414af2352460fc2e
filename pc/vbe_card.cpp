#include "pc/vbe_card.h"

#include <algorithm>

namespace pc {

VbeCard::VbeCard(const CardProfile& profile)
    : profile_(profile), video_memory_(profile.video_memory_bytes, 0), mode_(VGA_TEXT_MODE) {
    const std::uint16_t initial = profile_.initial_mode;
    if (can_set(initial)) set_mode(initial, true);
}

const ModeProfile* VbeCard::find_mode(std::uint16_t number) const {
    for (const ModeProfile& mode : profile_.modes) {
        if (mode.number == number) return &mode;
    }
    return nullptr;
}

bool VbeCard::is_vga_mode(std::uint16_t number) { return number == VGA_TEXT_MODE || number == VGA_GRAPHICS_MODE; }

bool VbeCard::can_set(std::uint16_t number) const {
    return is_vga_mode(number) || ((number & 0x100) != 0 && find_mode(number) != nullptr);
}

void VbeCard::set_mode(std::uint16_t number, bool keep_memory) {
    mode_ = number;
    vesa_mode_ = is_vga_mode(number) ? nullptr : find_mode(number);
    positions_ = {0, 0};
    if (!keep_memory) std::fill(video_memory_.begin(), video_memory_.end(), 0);
}

VbeCard::Window VbeCard::window(int number) const {
    if (!vesa_mode_) return {0, 0};
    if (number == WINDOW_A) return {vesa_mode_->win_a_attributes, vesa_mode_->win_a_segment};
    return {vesa_mode_->win_b_attributes, vesa_mode_->win_b_segment};
}

bool VbeCard::window_exists(int window_number) const { return (window(window_number).attributes & WIN_EXISTS) != 0; }

bool VbeCard::video_address(std::uint32_t linear, std::uint8_t needed, std::uint32_t& address) const {
    if (!vesa_mode_) return false;
    const std::uint32_t size = std::uint32_t{vesa_mode_->window_size_kb} * 1024u;
    const std::uint32_t granularity = std::uint32_t{vesa_mode_->granularity_kb} * 1024u;
    for (int number : {WINDOW_A, WINDOW_B}) {
        const Window w = window(number);
        const std::uint8_t wanted = WIN_EXISTS | needed;
        if ((w.attributes & wanted) != wanted) continue;
        const std::uint32_t base = std::uint32_t{w.segment} * 16u;
        if (linear < base || linear - base >= size) continue;
        const std::uint64_t at = std::uint64_t{positions_[number]} * granularity + (linear - base);
        if (at >= video_memory_.size()) return false;
        address = static_cast<std::uint32_t>(at);
        return true;
    }
    return false;
}

std::uint8_t VbeCard::read_window(std::uint32_t linear) const {
    std::uint32_t address = 0;
    if (!video_address(linear, WIN_READABLE, address)) return 0xFF;
    return video_memory_[address];
}

bool VbeCard::write_window(std::uint32_t linear, std::uint8_t value) {
    std::uint32_t address = 0;
    if (!video_address(linear, WIN_WRITEABLE, address)) return false;
    video_memory_[address] = value;
    const std::uint32_t line = vesa_mode_->bytes_per_line;
    return line != 0 && address / line < vesa_mode_->height && address % line < vesa_mode_->width;
}

std::uint8_t VbeCard::screen_pixel(int x, int y) const {
    if (!vesa_mode_ || x < 0 || y < 0) return 0;
    const std::uint64_t at = std::uint64_t(y) * vesa_mode_->bytes_per_line + std::uint64_t(x);
    return at < video_memory_.size() ? video_memory_[at] : 0;
}

}  // namespace pc
