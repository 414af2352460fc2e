/*
 * Plays the card's BIOS. install_video_rom writes the option ROM header, OEM texts, mode list and
 * a RETF for the window function into real-mode memory. video_bios_interrupt dispatches INT 10h on
 * AH to the VGA mode functions, or, when the profile has VBE, to vbe_function for 4F00h–4F03h and
 * 4F05h. It sets carry by whether the function is handled. Information blocks are built from the
 * CardProfile as packed structs and copied byte by byte to ES:DI through the machine.
 */
#include "pc/video_bios.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

#include "pc/registers.h"

namespace pc {
namespace {

// The structs are copied as raw bytes and VBE stores words low byte first, so the host byte order
// must match.
static_assert(std::endian::native == std::endian::little, "the VBE blocks are laid out in host order");

#pragma pack(push, 1)
// VBE controller information, function 4F00h.
struct ControllerInfo {
    char signature[4];
    std::uint8_t version_minor;
    std::uint8_t version_major;
    std::uint16_t oem_string_offset, oem_string_segment;
    std::uint32_t capabilities;
    std::uint16_t mode_list_offset, mode_list_segment;
    std::uint16_t total_memory_64k;
    // VBE 2.0 and later
    std::uint16_t oem_software_revision;
    std::uint16_t oem_vendor_offset, oem_vendor_segment;
    std::uint16_t oem_product_offset, oem_product_segment;
    std::uint16_t oem_revision_offset, oem_revision_segment;
    std::uint8_t reserved[222];
};
static_assert(sizeof(ControllerInfo) == 256);

// VBE mode information, function 4F01h.
struct ModeInfo {
    std::uint16_t mode_attributes;
    std::uint8_t win_a_attributes;
    std::uint8_t win_b_attributes;
    std::uint16_t win_granularity;
    std::uint16_t win_size;
    std::uint16_t win_a_segment;
    std::uint16_t win_b_segment;
    std::uint16_t win_func_offset, win_func_segment;
    std::uint16_t bytes_per_scan_line;
    std::uint16_t x_resolution;
    std::uint16_t y_resolution;
    std::uint8_t x_char_size;
    std::uint8_t y_char_size;
    std::uint8_t number_of_planes;
    std::uint8_t bits_per_pixel;
    std::uint8_t number_of_banks;
    std::uint8_t memory_model;
    std::uint8_t bank_size;
    std::uint8_t number_of_image_pages;
    std::uint8_t reserved_page;  // always 1
    std::uint8_t red_mask_size, red_field_position;
    std::uint8_t green_mask_size, green_field_position;
    std::uint8_t blue_mask_size, blue_field_position;
    std::uint8_t reserved_mask_size, reserved_field_position;
    std::uint8_t direct_colour_mode_info;
    std::uint32_t phys_base_ptr;
    std::uint32_t reserved_ptr;
    std::uint16_t reserved_word;
    std::uint8_t reserved[206];
};
static_assert(sizeof(ModeInfo) == 256);
// Pins WinFuncPtr at 12, BytesPerScanLine at 16, MemoryModel at 27 and the reserved byte at 30,
// where VBE places them.
static_assert(offsetof(ModeInfo, win_func_offset) == 12 && offsetof(ModeInfo, bytes_per_scan_line) == 16);
static_assert(offsetof(ModeInfo, memory_model) == 27 && offsetof(ModeInfo, reserved_page) == 30);
#pragma pack(pop)

// Texts of the ROM, each NUL-terminated, at the places named in video_bios.h.
constexpr std::string_view OEM_STRING = "VIRTUAL PC SVGA BIOS";
constexpr std::string_view OEM_VENDOR = "VIRTUAL PC";
constexpr std::string_view OEM_PRODUCT = "BANKED SVGA";
constexpr std::string_view OEM_REVISION = "1.0";

constexpr std::uint16_t MODE_LIST_END = 0xFFFF;
// Words between the list start and the window function, less one for the FFFFh end; a 64-byte gap
// would hold 31 numbers.
constexpr std::size_t MODE_LIST_CAPACITY = (Machine::WINDOW_FUNCTION_OFFSET - ROM_MODE_LIST) / 2 - 1;
constexpr std::uint8_t RETF = 0xCB;

// 4F02h reads BX this way: bit 15 keeps video memory, bit 14 asks for a linear frame buffer, and
// the low 14 bits are the mode number.
constexpr std::uint16_t KEEP_MEMORY = 0x8000;
constexpr std::uint16_t LINEAR_FRAME_BUFFER = 0x4000;
constexpr std::uint16_t MODE_NUMBER_BITS = 0x3FFF;

constexpr std::uint8_t MODEL_DIRECT_COLOUR = 6;

std::uint32_t rom_address(std::uint16_t offset) { return linear_address(Machine::VIDEO_ROM_SEGMENT, offset); }

// Writes into the ROM bytes with a NUL after the text, where the controller block's far pointers
// lead.
void put_rom_text(RealModeMemory& memory, std::uint16_t offset, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) memory.set(rom_address(offset + i), text[i]);
    memory.set(rom_address(static_cast<std::uint16_t>(offset + text.size())), 0);
}

template <typename Block>
void store_block(Machine& machine, std::uint16_t segment, std::uint16_t offset, const Block& block) {
    std::array<std::uint8_t, sizeof(Block)> bytes{};
    std::memcpy(bytes.data(), &block, sizeof(Block));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        machine.write8(segment, static_cast<std::uint16_t>(offset + i), bytes[i]);
    }
}

ControllerInfo controller_info(const CardProfile& card) {
    ControllerInfo info{};
    std::memcpy(info.signature, card.signature, sizeof(info.signature));
    info.version_minor = card.version_minor;
    info.version_major = card.version_major;
    info.oem_string_offset = ROM_OEM_STRING;
    info.oem_string_segment = Machine::VIDEO_ROM_SEGMENT;
    info.mode_list_offset = ROM_MODE_LIST;
    info.mode_list_segment = Machine::VIDEO_ROM_SEGMENT;
    // In 64 KB blocks: 8 MB gives 128 and 2 MB gives 32, capped at FFFFh.
    info.total_memory_64k = static_cast<std::uint16_t>(std::min<std::uint32_t>(card.video_memory_bytes >> 16, 0xFFFF));
    if (card.version_major >= 2) {
        info.oem_software_revision = 0x0100;
        info.oem_vendor_offset = ROM_OEM_VENDOR;
        info.oem_vendor_segment = Machine::VIDEO_ROM_SEGMENT;
        info.oem_product_offset = ROM_OEM_PRODUCT;
        info.oem_product_segment = Machine::VIDEO_ROM_SEGMENT;
        info.oem_revision_offset = ROM_OEM_REVISION;
        info.oem_revision_segment = Machine::VIDEO_ROM_SEGMENT;
    }
    return info;
}

// Counts pages beyond the first: a 640x480 page with 640-byte lines is 307200 bytes, and 8 MB
// holds 27 of them, giving 26. No room for one page, or a zero line length, gives 0.
std::uint8_t image_pages(const ModeProfile& mode, std::uint32_t video_memory_bytes) {
    const std::uint32_t page = std::uint32_t{mode.bytes_per_line} * mode.height;
    if (page == 0 || video_memory_bytes / page == 0) return 0;
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(video_memory_bytes / page - 1, 0xFF));
}

ModeInfo mode_info(const ModeProfile& mode, std::uint32_t video_memory_bytes) {
    ModeInfo info{};
    info.mode_attributes = mode.attributes;
    info.win_a_attributes = mode.win_a_attributes;
    info.win_b_attributes = mode.win_b_attributes;
    info.win_granularity = mode.granularity_kb;
    info.win_size = mode.window_size_kb;
    info.win_a_segment = mode.win_a_segment;
    info.win_b_segment = mode.win_b_segment;
    if (mode.window_function) {
        info.win_func_offset = Machine::WINDOW_FUNCTION_OFFSET;
        info.win_func_segment = Machine::VIDEO_ROM_SEGMENT;
    }
    info.bytes_per_scan_line = mode.bytes_per_line;
    info.x_resolution = mode.width;
    info.y_resolution = mode.height;
    info.x_char_size = 8;
    info.y_char_size = 16;
    info.number_of_planes = mode.planes;
    info.bits_per_pixel = mode.bits_per_pixel;
    info.number_of_banks = 1;
    info.memory_model = mode.memory_model;
    info.number_of_image_pages = image_pages(mode, video_memory_bytes);
    info.reserved_page = 1;
    // Only 16-bit direct colour modes get masks, laid out 5:6:5 from the top bit; all other modes
    // leave them zero.
    if (mode.memory_model == MODEL_DIRECT_COLOUR && mode.bits_per_pixel == 16) {  // 5:6:5
        info.red_mask_size = 5;
        info.red_field_position = 11;
        info.green_mask_size = 6;
        info.green_field_position = 5;
        info.blue_mask_size = 5;
        info.blue_field_position = 0;
    }
    return info;
}

// --- VBE functions (AH = 4Fh) ---------------------------------------------------------------------

void return_controller_info(Machine& machine, const VbeCard& card, Regs& regs) {
    store_block(machine, regs.es, regs.di, controller_info(card.profile()));
    regs.ax = VBE_SUCCESS;
}

void return_mode_info(Machine& machine, const VbeCard& card, Regs& regs) {
    // CX = 4105h asks for 105h; any listed number answers, including entry 013h.
    const ModeProfile* mode = card.find_mode(regs.cx & MODE_NUMBER_BITS);
    if (!mode) {
        regs.ax = VBE_FAILED;
        return;
    }
    store_block(machine, regs.es, regs.di, mode_info(*mode, card.profile().video_memory_bytes));
    regs.ax = VBE_SUCCESS;
}

void set_vbe_mode(VbeCard& card, Regs& regs) {
    const std::uint16_t number = regs.bx & MODE_NUMBER_BITS;
    const bool vga = VbeCard::is_vga_mode(number);
    // BX = 8101h enters 101h and keeps video memory, while BX = 4101h is refused. VGA modes ignore
    // set_mode_fails.
    const bool refused =
        (regs.bx & LINEAR_FRAME_BUFFER) != 0 || !card.can_set(number) || (!vga && card.profile().set_mode_fails);
    if (refused) {
        regs.ax = VBE_FAILED;
        return;
    }
    card.set_mode(number, (regs.bx & KEEP_MEMORY) != 0);
    regs.ax = VBE_SUCCESS;
}

void return_current_mode(const VbeCard& card, Regs& regs) {
    if (card.profile().get_mode_fails) {
        regs.ax = VBE_FAILED;
        return;
    }
    regs.bx = card.mode();
    regs.ax = VBE_SUCCESS;
}

// BH = 0: set window BL to position DX; BH = 1: DX = position of window BL. AX = 004Fh or 014Fh.
void window_control(VbeCard& card, Regs& regs) {
    const int window = low_byte(regs.bx);
    // In a VGA mode no window exists, so every 4F05h call fails; BL above 1 fails as well.
    if ((window != WINDOW_A && window != WINDOW_B) || !card.window_exists(window)) {
        regs.ax = VBE_FAILED;
        return;
    }
    switch (high_byte(regs.bx)) {
    case 0: card.set_position(window, regs.dx); break;
    case 1: regs.dx = card.position(window); break;
    default: regs.ax = VBE_FAILED; return;
    }
    regs.ax = VBE_SUCCESS;
}

// Returns false for unhandled subfunctions such as 04h, leaving AX as passed, so the caller sets
// carry.
bool vbe_function(Machine& machine, VbeCard& card, Counters& counters, Regs& regs) {
    switch (low_byte(regs.ax)) {
    case 0x00: return_controller_info(machine, card, regs); return true;
    case 0x01: return_mode_info(machine, card, regs); return true;
    case 0x02: set_vbe_mode(card, regs); return true;
    case 0x03: return_current_mode(card, regs); return true;
    case 0x05:
        // Counted before validation, so rejected set requests count as well.
        if (high_byte(regs.bx) == 0) ++counters.window_sets_int10;
        window_control(card, regs);
        return true;
    default: return false;
    }
}

// --- VGA functions ----------------------------------------------------------------------------------

// AH = 00h: AL = mode, bit 7 set keeps video memory. Modes the card does not know are ignored.
void set_vga_mode(VbeCard& card, const Regs& regs) {
    // AL = 93h enters 13h without clearing. Other modes leave the card unchanged, yet the call
    // still returns with carry clear.
    const std::uint16_t number = low_byte(regs.ax) & 0x7F;
    if (VbeCard::is_vga_mode(number)) card.set_mode(number, (low_byte(regs.ax) & 0x80) != 0);
}

// AH = 0Fh: AL = mode (its low byte in a VESA mode), AH = text columns, BH = page 0.
void get_vga_mode(const VbeCard& card, Regs& regs) {
    // In a VESA mode AH is width / 8 capped at 255, so 1024 gives 128; AL is the mode's low byte,
    // so 105h gives 05h.
    std::uint8_t columns = card.mode() == VGA_GRAPHICS_MODE ? 40 : 80;
    if (card.vesa_mode()) columns = static_cast<std::uint8_t>(std::min(card.vesa_mode()->width / 8, 0xFF));
    regs.ax = static_cast<std::uint16_t>((columns << 8) | low_byte(card.mode()));
    set_high_byte(regs.bx, 0);
}

}  // namespace

void install_video_rom(RealModeMemory& memory, const CardProfile& card) {
    // 55h AAh marks an option ROM; 40h is 64 units of 512 bytes, or 32 KB.
    memory.set(rom_address(0), 0x55);  // option ROM signature and size in 512-byte units
    memory.set(rom_address(1), 0xAA);
    memory.set(rom_address(2), 0x40);
    put_rom_text(memory, ROM_OEM_STRING, OEM_STRING);
    put_rom_text(memory, ROM_OEM_VENDOR, OEM_VENDOR);
    put_rom_text(memory, ROM_OEM_PRODUCT, OEM_PRODUCT);
    put_rom_text(memory, ROM_OEM_REVISION, OEM_REVISION);
    std::uint16_t at = ROM_MODE_LIST;
    // Stops at MODE_LIST_CAPACITY so the list never reaches the window function byte; FFFFh ends
    // it wherever it stops.
    for (std::size_t i = 0; i < card.modes.size() && i < MODE_LIST_CAPACITY; ++i, at += 2) {
        memory.set16(rom_address(at), card.modes[i].number);
    }
    memory.set16(rom_address(at), MODE_LIST_END);
    // A single RETF, so code that calls the window function returns at once.
    memory.set(rom_address(Machine::WINDOW_FUNCTION_OFFSET), RETF);
}

void video_bios_interrupt(Machine& machine, VbeCard& card, Counters& counters, Regs& regs) {
    ++counters.video_bios_calls;
    bool known = false;
    switch (high_byte(regs.ax)) {
    case 0x4F:
        known = card.profile().vbe_present && vbe_function(machine, card, counters, regs);
        // Counted whenever AX does not end as VBE_SUCCESS, whichever path set or kept it.
        if (regs.ax != VBE_SUCCESS) ++counters.vbe_failed_calls;
        break;
    case 0x00:
        set_vga_mode(card, regs);
        known = true;
        break;
    case 0x0F:
        get_vga_mode(card, regs);
        known = true;
        break;
    default: break;
    }
    // Carry says only whether the function is known; a VBE failure returns with carry clear and
    // shows itself in AX.
    if (known) {
        clear_carry(regs);
    } else {
        set_carry(regs);
    }
}

// Counts window sets separately from INT 10h and leaves the flags untouched.
void window_function_call(VbeCard& card, Counters& counters, Regs& regs) {
    if (high_byte(regs.bx) == 0) ++counters.window_sets_function;
    window_control(card, regs);
    if (regs.ax != VBE_SUCCESS) ++counters.vbe_failed_calls;
}

}  // namespace pc
