// A display driver module loaded into a virtual PC, as the CAD program would load it: the module
// image placed in conventional memory, init_driver called with a DriverLink, the entry table bound.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "display/module/entry_table.h"
#include "display/module/hosted/module_exports.h"
#include "pc/machine.h"

namespace host {

using vesadisp::FarPtr;
class DosReplay;

// One build of the display driver, opened with dlopen from build/lib (or VESADISP_MODULE_DIR).
struct DisplayModule {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    decltype(&vesadisp_attach) attach = nullptr;
    decltype(&vesadisp_init_driver) init_driver = nullptr;
    decltype(&vesadisp_entry_table) entry_table = nullptr;
    decltype(&vesadisp_build_constants) build_constants = nullptr;
    decltype(&vesadisp_frame_view) frame_view = nullptr;
};

// The module of that width; empty with a message in `error` when it cannot be loaded.
std::optional<DisplayModule> load_display_module(std::uint16_t width, std::string& error);
std::string display_module_path(std::uint16_t width);

// The copy's bytes the TransferBuffer holds: fn(first, end) for each chunk resident in it, with
// its raster addresses [first, end) (byte L at offset L % 65536 of the buffer).
template <typename Fn>
void for_each_resident_chunk(const VesadispFrameView& view, Fn fn) {
    for (std::uint16_t slot = 0; slot < view.slot_count && slot < VESADISP_MAX_SLOTS; ++slot) {
        const std::uint16_t chunk = view.slot_chunk[slot];
        if (chunk == VESADISP_NO_CHUNK) continue;
        const std::uint32_t first = std::uint32_t{chunk} * view.chunk_bytes;
        fn(first, first + view.chunk_bytes);
    }
}

struct Point {
    int x;
    int y;
    bool operator==(const Point&) const = default;
};

class DisplaySession {
public:
    // Loads the image into the machine and calls init_driver with that host magic.
    DisplaySession(const DisplayModule& module, const pc::MachineProfile& profile, std::uint16_t host_magic);

    pc::Machine& machine() { return machine_; }
    const pc::Machine& machine() const { return machine_; }
    const vesadisp::EntryTable& table() const { return *table_; }
    const DisplayModule& module() const { return module_; }
    std::uint16_t width() const { return module_.width; }
    std::uint16_t height() const { return module_.height; }
    std::uint16_t init_result() const { return init_result_; }
    std::uint16_t module_segment() const { return module_segment_; }
    FarPtr link() const { return link_; }
    // Hands the module this session's machine again, its data as freshly loaded: for a program
    // that keeps several sessions of one linked build and switches between them.
    void attach_module();

    // Host memory for what the host passes by far pointer: strings, bitmaps, output variables.
    // Everything handed out is taken back by release_host_memory().
    // Arguments that do not fit the host's 16 KB are refused (std::runtime_error).
    FarPtr host_alloc(std::size_t bytes);
    void release_host_memory();
    FarPtr host_bytes(const std::string& bytes);  // a copy of the bytes in host memory
    std::uint16_t host_segment() const { return host_segment_; }
    std::string host_data() const;  // what host_alloc has handed out since the last release
    std::uint8_t read_byte(FarPtr p) const;
    std::uint16_t read_word(FarPtr p) const;

    // open_display as the host calls it; returns the status byte. The buffer segment's variable
    // starts with *buffer_segment (0 without) and is read back into it.
    std::uint8_t open(std::uint16_t scale_wanted, std::uint16_t* buffer_segment = nullptr);

    // Pixels of the screen and of the FrameBuffer's picture surface.
    std::uint8_t screen_pixel(int x, int y) const;
    std::uint8_t copy_pixel(int x, int y) const;
    bool display_open() const;

    // Where calls and dump points are recorded for the DOS host, when asked for.
    DosReplay* dos_replay() const { return dos_replay_; }
    void set_dos_replay(DosReplay* replay) { dos_replay_ = replay; }

private:
    DisplayModule module_;
    pc::Machine machine_;
    std::uint16_t host_segment_ = 0;
    std::uint16_t host_used_ = 0;
    std::uint16_t module_segment_ = 0;
    FarPtr link_;
    std::uint16_t init_result_ = 0;
    const vesadisp::EntryTable* table_ = nullptr;
    DosReplay* dos_replay_ = nullptr;
};

// Reserved at the start of the host's own block (the DriverLink lives there).
inline constexpr std::uint16_t HOST_BLOCK_PARAGRAPHS = 0x400;  // 16 KB
inline constexpr std::uint16_t HOST_LINK_BYTES = 16;

}  // namespace host
