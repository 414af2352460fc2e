/*
 * Finds, opens and binds a display driver module built as a shared library, and runs it against a
 * virtual PC. load_display_module resolves the module's exported entries by name and reads the
 * screen size from its build constants. DisplaySession allocates the host's own block, which
 * begins with the zeroed link area, and the module's resident block in conventional memory. It
 * then attaches the module, calls init_driver with the link's far address, and takes the entry
 * table. Arguments passed by far pointer are bump-allocated in the host block after the link bytes
 * and are all released together.
 */
#include "host/vesahost/display_session.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "display/core/build_config.h"
#include "display/core/driver_link.h"

namespace host {
namespace {

// Falls back to the working directory when /proc/self/exe cannot be read.
std::filesystem::path executable_dir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

template <typename Fn>
Fn symbol(void* handle, const char* name, std::string& error) {
    void* address = dlsym(handle, name);
    if (address == nullptr) error = std::string("the module has no entry ") + name;
    return reinterpret_cast<Fn>(address);
}

constexpr std::uint32_t PAGE_BYTES = 65536;

}  // namespace

std::string display_module_path(std::uint16_t width) {
    const std::string name = "vesadisp_" + std::to_string(width) + ".so";
    // VESADISP_MODULE_DIR overrides the default, which is ../lib beside the executable.
    // lexically_normal turns /opt/x/bin/../lib/vesadisp_1024.so into /opt/x/lib/vesadisp_1024.so.
    if (const char* dir = std::getenv("VESADISP_MODULE_DIR")) return (std::filesystem::path(dir) / name).string();
    return (executable_dir() / ".." / "lib" / name).lexically_normal().string();
}

std::optional<DisplayModule> load_display_module(std::uint16_t width, std::string& error) {
    const std::string path = display_module_path(width);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        error = "cannot load the display module " + path + ": " + dlerror() + " (build it with 'make')";
        return std::nullopt;
    }
    DisplayModule m;
    m.attach = symbol<decltype(m.attach)>(handle, VESADISP_ATTACH, error);
    m.init_driver = symbol<decltype(m.init_driver)>(handle, VESADISP_INIT_DRIVER, error);
    m.entry_table = symbol<decltype(m.entry_table)>(handle, VESADISP_ENTRY_TABLE, error);
    m.build_constants = symbol<decltype(m.build_constants)>(handle, VESADISP_BUILD_CONSTANTS, error);
    m.frame_view = symbol<decltype(m.frame_view)>(handle, VESADISP_FRAME_VIEW, error);
    if (!error.empty()) return std::nullopt;
    // build_constants is called only after every entry has been found.
    const auto* build = static_cast<const vesadisp::BuildConstants*>(m.build_constants());
    m.width = build->screen_width;
    m.height = build->screen_height;
    return m;
}

DisplaySession::DisplaySession(const DisplayModule& module, const pc::MachineProfile& profile, std::uint16_t host_magic)
    : module_(module), machine_(profile) {
    std::uint16_t largest = 0;
    // The host block is taken first, then the module's block; if either does not fit, construction
    // throws.
    if (machine_.dos_allocate(HOST_BLOCK_PARAGRAPHS, host_segment_, largest) != 0 ||
        machine_.dos_allocate(vesadisp::RESIDENT_PARAGRAPHS, module_segment_, largest) != 0) {
        throw std::runtime_error("the machine has too little conventional memory to load the display module");
    }
    // The link sits at offset 0 of the host block. init_driver receives it packed as segment << 16
    // | offset, so segment 0x1234 gives 0x12340000.
    link_ = FarPtr{0, host_segment_};
    host_used_ = HOST_LINK_BYTES;
    // The whole link area is zeroed first, so every field other than the magic starts at 0.
    for (std::uint16_t i = 0; i < HOST_LINK_BYTES; ++i) machine_.write8(host_segment_, i, 0);
    machine_.write16(host_segment_, vesadisp::link_field::HOST_MAGIC, host_magic);

    attach_module();
    init_result_ = module_.init_driver((static_cast<std::uint32_t>(link_.segment) << 16) | link_.offset);
    // The entry table is taken only after init_driver has run.
    table_ = module_.entry_table();
}

void DisplaySession::attach_module() {
    const PcPort port = machine_.port(module_segment_);
    module_.attach(&port);
}

FarPtr DisplaySession::host_alloc(std::size_t bytes) {
    const std::size_t capacity = HOST_BLOCK_PARAGRAPHS * 16u;
    // Comparing against the room left avoids overflow in host_used_ + bytes. Since capacity is
    // 0x400 * 16 = 16384, host_used_ always fits 16 bits.
    if (bytes > capacity - host_used_) {
        throw std::runtime_error("host memory for call arguments is full (16 KB); use shorter strings or bitmaps");
    }
    const FarPtr p{host_used_, host_segment_};
    host_used_ = static_cast<std::uint16_t>(host_used_ + bytes);
    return p;
}

// The link bytes are never handed out, so a release only returns to the end of the link.
void DisplaySession::release_host_memory() { host_used_ = HOST_LINK_BYTES; }

FarPtr DisplaySession::host_bytes(const std::string& bytes) {
    const FarPtr p = host_alloc(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        machine_.write8(p.segment, static_cast<std::uint16_t>(p.offset + i), static_cast<std::uint8_t>(bytes[i]));
    }
    return p;
}

std::string DisplaySession::host_data() const {
    std::string bytes;
    // Reads the bytes back from machine memory, so values the module wrote into output variables
    // are included.
    for (std::uint16_t i = HOST_LINK_BYTES; i < host_used_; ++i) {
        bytes += static_cast<char>(machine_.read8(host_segment_, i));
    }
    return bytes;
}

std::uint8_t DisplaySession::read_byte(FarPtr p) const { return machine_.read8(p.segment, p.offset); }
std::uint16_t DisplaySession::read_word(FarPtr p) const { return machine_.read16(p.segment, p.offset); }

std::uint8_t DisplaySession::open(std::uint16_t scale_wanted, std::uint16_t* buffer_segment) {
    const FarPtr segment_out = host_alloc(2);
    const FarPtr status_out = host_alloc(1);
    machine_.write16(segment_out.segment, segment_out.offset, buffer_segment != nullptr ? *buffer_segment : 0);
    table_->open_display({segment_out}, scale_wanted, {status_out});
    const std::uint8_t status = read_byte(status_out);
    if (buffer_segment != nullptr) *buffer_segment = read_word(segment_out);
    // Released only after both outputs are read, so each open leaves the host block empty again.
    release_host_memory();
    return status;
}

bool DisplaySession::display_open() const {
    VesadispFrameView view{};
    module_.frame_view(&view);
    // The display counts as open only when the frame has an XMS handle and a transfer segment, and
    // the machine has a current mode.
    return view.frame_handle != 0 && view.transfer_segment != 0 && machine_.current_mode_profile() != nullptr;
}

std::uint8_t DisplaySession::screen_pixel(int x, int y) const { return machine_.screen_pixel(x, y); }

std::uint8_t DisplaySession::copy_pixel(int x, int y) const {
    VesadispFrameView view{};
    module_.frame_view(&view);
    // For example, with width 1024, x = 5 and y = 70 give 71685. If that byte's chunk is resident,
    // it is read at 71685 % 65536 = 6149 in the transfer segment.
    const std::uint32_t linear = static_cast<std::uint32_t>(y) * width() + static_cast<std::uint32_t>(x);
    bool resident = false;
    for_each_resident_chunk(view, [&](std::uint32_t first, std::uint32_t end) {
        resident = resident || (linear >= first && linear < end);
    });
    if (resident) return machine_.read8(view.transfer_segment, static_cast<std::uint16_t>(linear % PAGE_BYTES));
    const std::uint8_t* block = machine_.xms_block_data(view.frame_handle);
    // Otherwise the byte comes from the XMS block, or 0 when that block has no data.
    return block == nullptr ? 0 : block[linear];
}

}  // namespace host
