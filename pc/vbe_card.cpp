/*
 * Models the card's state and the address translation of its banked windows. set_mode,
 * set_position and restore each end in map_windows, which caches a linear base, size and video
 * memory start per window. video_address checks those cached values on every read_window and
 * write_window. Written bytes gather in written_ until take_written moves them into not_clear_, so
 * a clearing mode set zeroes only the range that may be nonzero.
 */
#include "pc/vbe_card.h"

#include <algorithm>
#include <utility>

namespace pc {

// mode_ starts at 03h, so if initial_mode cannot be set the card stays in text mode with both
// windows unmapped.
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
    // VGA modes never get a ModeProfile, even if the list carries 013h, so their windows match no
    // address.
    vesa_mode_ = is_vga_mode(number) ? nullptr : find_mode(number);
    settle_left_ = vesa_mode_ != nullptr ? DISPLAY_SETTLE_MICROSECONDS : 0;
    early_write_seen_ = false;
    positions_ = {0, 0};
    map_windows();
    not_clear_.add(written_);
    if (keep_memory || not_clear_.empty()) return;
    const auto end = std::min<std::size_t>(not_clear_.end, video_memory_.size());
    std::fill(video_memory_.begin() + not_clear_.first, video_memory_.begin() + end, 0);
    // The zeroes count as written so take_written reports them; not_clear_ then empties because
    // that range now holds zero.
    written_.add(not_clear_);
    not_clear_ = {};
}

// Saturates at zero: 50000 left and a 30000 wait leave 20000, and a second 30000 wait leaves 0.
void VbeCard::waited(std::uint32_t microseconds) { settle_left_ -= std::min(settle_left_, microseconds); }

bool VbeCard::early_write() {
    if (settle_left_ == 0 || early_write_seen_) return false;
    early_write_seen_ = true;
    return true;
}

void VbeCard::set_position(int window, std::uint16_t position) {
    positions_[window] = position;
    map_windows();
}

void VbeCard::map_windows() {
    // Zero in a VGA mode, so no window covers anything. Otherwise start is position times
    // granularity: position 2 at 64 KB starts at 131072.
    const std::uint32_t size = vesa_mode_ ? std::uint32_t{vesa_mode_->window_size_kb} * 1024u : 0;
    const std::uint32_t granularity = vesa_mode_ ? std::uint32_t{vesa_mode_->granularity_kb} * 1024u : 0;
    for (int number : {WINDOW_A, WINDOW_B}) {
        const Window w = window(number);
        mapped_[number] = {w.attributes, std::uint32_t{w.segment} * 16u, size,
                           std::uint64_t{positions_[number]} * granularity};
    }
}

VbeCard::Window VbeCard::window(int number) const {
    if (!vesa_mode_) return {0, 0};
    if (number == WINDOW_A) return {vesa_mode_->win_a_attributes, vesa_mode_->win_a_segment};
    return {vesa_mode_->win_b_attributes, vesa_mode_->win_b_segment};
}

bool VbeCard::window_exists(int window_number) const { return (window(window_number).attributes & WIN_EXISTS) != 0; }

// Window A is tried before B, and the first window with the needed attributes wins. An address
// past the end of video memory fails without trying the other window.
bool VbeCard::video_address(std::uint32_t linear, std::uint8_t needed, std::uint32_t& address) const {
    const std::uint8_t wanted = WIN_EXISTS | needed;
    for (const MappedWindow& w : mapped_) {
        // below the base, the difference wraps past any size
        if ((w.attributes & wanted) != wanted || linear - w.base >= w.size) continue;
        const std::uint64_t at = w.start + (linear - w.base);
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
    written_.add(address, 1);
    // A window of nonzero size exists only in a VESA mode, so vesa_mode_ is set here. With
    // 1024-byte lines on 640x480, address 700 is column 700, so the byte is stored but false is
    // returned.
    const std::uint32_t line = vesa_mode_->bytes_per_line;
    return line != 0 && address / line < vesa_mode_->height && address % line < vesa_mode_->width;
}

std::uint8_t VbeCard::screen_pixel(int x, int y) const {
    if (!vesa_mode_ || x < 0 || y < 0) return 0;
    const std::uint64_t at = std::uint64_t(y) * vesa_mode_->bytes_per_line + std::uint64_t(x);
    return at < video_memory_.size() ? video_memory_[at] : 0;
}

bool VbeCard::fill(std::uint32_t address, std::uint32_t count, std::uint8_t value) {
    // Compares count with the room left rather than address + count, which could overflow 32 bits.
    if (address > video_memory_.size() || count > video_memory_.size() - address) return false;
    std::fill_n(video_memory_.begin() + address, count, value);
    written_.add(address, count);
    return true;
}

ByteSpan VbeCard::take_written() {
    // Recorded first so a later clearing mode set knows these bytes may be nonzero.
    not_clear_.add(written_);
    return std::exchange(written_, ByteSpan{});
}

void VbeCard::restore(const VbeCard& saved, const ByteSpan* changed) {
    mode_ = saved.mode_;
    vesa_mode_ = is_vga_mode(mode_) ? nullptr : find_mode(mode_);
    positions_ = saved.positions_;
    map_windows();
    if (changed == nullptr) {
        video_memory_ = saved.video_memory_;
        not_clear_ = saved.not_clear_;
        not_clear_.add(saved.written_);
        written_ = {};
        return;
    }
    // Outside `changed` this card keeps its own bytes and inside it takes saved's, so both cards'
    // possibly nonzero ranges are kept.
    not_clear_.add(written_);
    not_clear_.add(saved.not_clear_);
    not_clear_.add(saved.written_);
    written_ = {};
    if (changed->empty()) return;
    const auto end = std::min<std::size_t>(changed->end, video_memory_.size());
    std::copy(saved.video_memory_.begin() + changed->first, saved.video_memory_.begin() + end,
              video_memory_.begin() + changed->first);
}

}  // namespace pc
