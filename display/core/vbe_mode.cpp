/*
 * Puts the card into a packed-pixel, 8-bit mode of the requested size through VBE calls, and later
 * restores the mode it found. controller_info must fill the controller block before the version
 * check and the mode search read it. find_mode stops at the first match, so the mode information
 * block still holds that mode's fields when fill_video_window copies them into driver.video.
 * driver.mode.mode_set is set when a mode is in place and cleared on restore, so repeated set or
 * restore calls are harmless.
 */
#include "display/core/vbe_mode.h"

#include "display/core/dos_services.h"
#include "display/core/driver_link.h"
#include "display/core/driver_state.h"
#include "display/core/frame_cache.h"
#include "display/platform/bios.h"
#include "display/platform/platform.h"
#include "display/platform/vbe.h"

namespace vesadisp {
namespace {

// Each message goes to fail_with, whose result set_display_mode returns.
constexpr char MSG_NO_VBE[] = "No VBE detected!\r\n";
constexpr char MSG_OLD_VBE[] = "VBE 1.2 or higher required!\r\n";
constexpr char MSG_NO_MODE[] = "Required video mode not available!\r\n";
constexpr char MSG_SAVE_FAILED[] = "Failed to save current video mode!\r\n";
constexpr char MSG_SET_FAILED[] = "Failed to set required video mode!\r\n";

// How long the display is given after a mode set before the first write to video memory. A
// monitor needs a few frames to sync anyway; an emulated card that finishes the change on a
// timer (up to 50 ms later) may until then redraw with the old mode's memory layout and copy
// the screen's first row to the middle of the first bank.
constexpr std::uint32_t MODE_SETTLE_MICROSECONDS = 64000;

// Where the fields read from the two VBE information blocks lie.
namespace controller {
// Byte offsets into the blocks that the VBE calls fill at controller_block and mode_block.
constexpr std::uint16_t SIGNATURE = offsetof(vbe::ControllerInfo, signature);
constexpr std::uint16_t VERSION_MINOR = offsetof(vbe::ControllerInfo, version_minor);
constexpr std::uint16_t VERSION_MAJOR = offsetof(vbe::ControllerInfo, version_major);
constexpr std::uint16_t MODE_LIST = offsetof(vbe::ControllerInfo, mode_list_offset);
}  // namespace controller
namespace mode_info {
constexpr std::uint16_t ATTRIBUTES = offsetof(vbe::ModeInfo, mode_attributes);
constexpr std::uint16_t WIN_A_ATTRIBUTES = offsetof(vbe::ModeInfo, win_a_attributes);
constexpr std::uint16_t WIN_B_ATTRIBUTES = offsetof(vbe::ModeInfo, win_b_attributes);
constexpr std::uint16_t GRANULARITY = offsetof(vbe::ModeInfo, win_granularity);
constexpr std::uint16_t WIN_A_SEGMENT = offsetof(vbe::ModeInfo, win_a_segment);
constexpr std::uint16_t WIN_B_SEGMENT = offsetof(vbe::ModeInfo, win_b_segment);
constexpr std::uint16_t WINDOW_FUNCTION = offsetof(vbe::ModeInfo, win_func_offset);
constexpr std::uint16_t BYTES_PER_LINE = offsetof(vbe::ModeInfo, bytes_per_scan_line);
constexpr std::uint16_t X_RESOLUTION = offsetof(vbe::ModeInfo, x_resolution);
constexpr std::uint16_t Y_RESOLUTION = offsetof(vbe::ModeInfo, y_resolution);
constexpr std::uint16_t PLANES = offsetof(vbe::ModeInfo, number_of_planes);
constexpr std::uint16_t BITS_PER_PIXEL = offsetof(vbe::ModeInfo, bits_per_pixel);
constexpr std::uint16_t MEMORY_MODEL = offsetof(vbe::ModeInfo, memory_model);
}  // namespace mode_info

constexpr std::uint8_t REQUIRED_ATTRIBUTES = 0x1B;  // supported, extra info, colour, graphics
constexpr std::uint16_t VESA_MODE_BIT = 0x0100;
constexpr std::uint16_t KEEP_MEMORY_BIT = 0x8000;
constexpr std::uint16_t END_OF_MODE_LIST = 0xFFFF;
constexpr std::uint16_t NO_SAVED_MODE = 0xFFFF;
constexpr std::uint8_t PACKED_PIXEL = 4;

constexpr std::uint8_t WIN_EXISTS = 0x01;
// Used with has(), which needs every bit of the mask set.
constexpr std::uint8_t WIN_READABLE_MASK = 0x03;   // exists and readable
constexpr std::uint8_t WIN_WRITEABLE_MASK = 0x05;  // exists and writeable
constexpr std::uint8_t WINDOW_A = 0;
constexpr std::uint8_t WINDOW_B = 1;

FarPtr controller_block() { return platform::module_ptr(image::CONTROLLER_INFO); }
FarPtr mode_block() { return platform::module_ptr(image::MODE_INFO); }

std::uint8_t mode_byte(std::uint16_t field) { return platform::read_byte(mode_block().plus(field)); }
std::uint16_t mode_word(std::uint16_t field) { return platform::read_word(mode_block().plus(field)); }

// True only when every bit of mask is set: has(0x07, 0x05) is true, has(0x01, 0x05) is false.
bool has(std::uint8_t attributes, std::uint8_t mask) { return (attributes & mask) == mask; }

// Needs the four signature bytes to match, then rejects major version 0 and versions 1.0 and 1.1;
// 1.2 and any later major version pass.
bool vbe_version_sufficient() {
    const FarPtr info = controller_block();
    const char signature[4] = {'V', 'E', 'S', 'A'};
    for (std::uint16_t i = 0; i < 4; ++i) {
        if (platform::read_byte(info.plus(controller::SIGNATURE + i)) != static_cast<std::uint8_t>(signature[i])) {
            return false;
        }
    }
    const std::uint8_t major = platform::read_byte(info.plus(controller::VERSION_MAJOR));
    const std::uint8_t minor = platform::read_byte(info.plus(controller::VERSION_MINOR));
    if (major == 0) return false;
    return !(major == 1 && minor < 2);
}

bool mode_matches(std::uint16_t width, std::uint16_t height) {
    // At least one of the two windows must exist for the mode to be drawable.
    const bool has_window =
        (mode_byte(mode_info::WIN_A_ATTRIBUTES) & WIN_EXISTS) || (mode_byte(mode_info::WIN_B_ATTRIBUTES) & WIN_EXISTS);
    return has(mode_byte(mode_info::ATTRIBUTES), REQUIRED_ATTRIBUTES) && has_window &&
           mode_word(mode_info::X_RESOLUTION) == width && mode_word(mode_info::Y_RESOLUTION) == height &&
           mode_byte(mode_info::BITS_PER_PIXEL) == 8 && mode_byte(mode_info::PLANES) == 1 &&
           mode_byte(mode_info::MEMORY_MODEL) == PACKED_PIXEL &&
           // a granularity with no shift would put banks in the wrong places: not usable
           granularity_shift(mode_word(mode_info::GRANULARITY)) != NO_GRAN_SHIFT;
}

// Walks the card's mode list; the mode information block keeps the chosen mode's fields.
bool find_mode(std::uint16_t width, std::uint16_t height, std::uint16_t& found) {
    // The mode list is reached through a far pointer in the controller block and holds one word
    // per mode, ending at 0xFFFF.
    FarPtr entry = platform::read_far(controller_block().plus(controller::MODE_LIST));
    for (;; entry = entry.plus(2)) {
        const std::uint16_t mode = platform::read_word(entry);
        if (mode == END_OF_MODE_LIST) return false;
        // Modes without bit 0x100 are skipped, as are modes whose information call fails; each
        // call overwrites the mode block.
        if ((mode & VESA_MODE_BIT) == 0) continue;
        if (vbe::mode_info(mode, mode_block()) != vbe::SUCCESS) continue;
        if (mode_matches(width, height)) {
            found = mode;
            return true;
        }
    }
}

void choose_windows() {
    const std::uint8_t a = mode_byte(mode_info::WIN_A_ATTRIBUTES);
    const std::uint8_t b = mode_byte(mode_info::WIN_B_ATTRIBUTES);
    const std::uint16_t a_segment = mode_word(mode_info::WIN_A_SEGMENT);
    const std::uint16_t b_segment = mode_word(mode_info::WIN_B_SEGMENT);
    VideoWindow& video = driver.video;

    // Reads go through window A when it exists and is readable; otherwise B is taken.
    const bool read_a = has(a, WIN_READABLE_MASK);
    video.read_window = read_a ? WINDOW_A : WINDOW_B;
    video.read_segment = read_a ? a_segment : b_segment;

    bool write_a = has(a, WIN_WRITEABLE_MASK);
    // When both windows are writeable, writes take the window not used for reading: A readable and
    // writeable with B writeable gives read A, write B.
    if (write_a && has(b, WIN_WRITEABLE_MASK)) write_a = !read_a;
    video.write_window = write_a ? WINDOW_A : WINDOW_B;
    video.write_segment = write_a ? a_segment : b_segment;
}

void fill_video_window() {
    VideoWindow& video = driver.video;
    video.gran_shift = granularity_shift(mode_word(mode_info::GRANULARITY));
    choose_windows();
    // No bank is marked as selected and the cache is emptied, so the next access switches to its
    // bank rather than trusting a bank from before the mode set.
    video.read_bank = NO_BANK;
    video.write_bank = NO_BANK;
    empty_cache();
    video.windows_distinct = video.read_window != video.write_window;
    driver.mode.mode_set = true;
    video.bytes_per_line = mode_word(mode_info::BYTES_PER_LINE);
    video.window_function = platform::read_far(mode_block().plus(mode_info::WINDOW_FUNCTION));
}

}  // namespace

// 64 gives 0, 32 gives 1, 4 gives 4, 1 gives 6, and 0 gives 7 because 64 >> 7 is 0; a value such
// as 3 matches no shift.
std::uint16_t granularity_shift(std::uint16_t granularity_kb) {
    for (std::uint16_t s = 0; s <= 7; ++s) {
        if ((64u >> s) == granularity_kb) return s;
    }
    return NO_GRAN_SHIFT;
}

bool set_display_mode(std::uint16_t width, std::uint16_t height) {
    // An already set mode is kept without calling the card, so the saved mode is not overwritten.
    if (driver.mode.mode_set) return true;
    if (vbe::controller_info(controller_block()) != vbe::SUCCESS) return fail_with(MSG_NO_VBE);
    if (!vbe_version_sufficient()) return fail_with(MSG_OLD_VBE);

    std::uint16_t mode = 0;
    if (!find_mode(width, height, mode)) return fail_with(MSG_NO_MODE);

    std::uint16_t current = 0;
    // The current mode is saved before the set, so restore_display_mode has a mode to return to.
    driver.mode.saved_mode = vbe::current_mode(current) == vbe::SUCCESS ? current : NO_SAVED_MODE;
    if (driver.mode.saved_mode == NO_SAVED_MODE) return fail_with(MSG_SAVE_FAILED);

    // In VBE, a set bit 15 asks the card to keep display memory; clearing it lets the mode set
    // clear video memory.
    if (vbe::set_mode(static_cast<std::uint16_t>(mode & ~KEEP_MEMORY_BIT)) != vbe::SUCCESS) {
        return fail_with(MSG_SET_FAILED);
    }
    // The wait must come before fill_video_window and any drawing, since those lead to video
    // memory writes.
    bios::wait(MODE_SETTLE_MICROSECONDS);
    fill_video_window();
    return true;
}

void restore_display_mode() {
    if (!driver.mode.mode_set) return;
    // mode_set is cleared first, so a second restore does nothing; the result of the mode set is
    // not checked.
    driver.mode.mode_set = false;
    vbe::set_mode(driver.mode.saved_mode);
}

}  // namespace vesadisp
