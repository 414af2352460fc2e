// The virtual PC: 1 MB of real-mode memory with a DOS memory arena and console, an XMS driver and a
// VBE graphics card, driven through interrupts and far calls as a real PC is.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pc/port.h"
#include "pc/profile.h"
#include "pc/written_spans.h"

namespace pc {

using Regs = PcRegs;

// What costs time on real hardware, counted.
struct Counters {
    std::uint64_t window_sets_int10 = 0;        // window positionings through INT 10h AX=4F05h
    std::uint64_t window_sets_function = 0;     // window positionings through the window function
    std::uint64_t xms_moves = 0;                // XMS function 0Bh calls (successful or not)
    std::uint64_t xms_bytes_moved = 0;          // bytes copied by successful moves
    std::uint64_t xms_failed_moves = 0;         // XMS moves refused (bad handle, range or length)
    std::uint64_t xms_failed_calls = 0;         // XMS calls of any function answering AX=0 with an error in BL
    std::uint64_t dos_calls = 0;                // INT 21h calls
    std::uint64_t dos_failed_calls = 0;         // INT 21h calls that failed (carry set), but the largest-block query
    std::uint64_t video_bios_calls = 0;         // INT 10h calls
    std::uint64_t vbe_failed_calls = 0;         // VBE functions and window-function calls not answering 004Fh
    std::uint64_t video_writes_off_screen = 0;  // writes through a window that missed the visible screen
    std::uint64_t bios_waits = 0;               // INT 15h AH=86h calls
};

// One memory control block of the DOS arena, as seen by a walk of the chain.
struct ArenaBlock {
    std::uint16_t mcb_segment;  // the block's data starts one paragraph later
    std::uint16_t owner;        // 0 = free
    std::uint16_t paragraphs;
    bool operator==(const ArenaBlock&) const = default;
};

struct XmsBlockInfo {
    std::uint16_t handle;
    std::uint32_t size_kb;
    bool operator==(const XmsBlockInfo&) const = default;
};

class Machine {
    struct State;

public:
    // Fixed places of this machine.
    static constexpr std::uint16_t ARENA_FIRST_MCB = 0x0800;  // first memory control block
    static constexpr std::uint16_t HOST_PSP = 0x0700;         // owner of blocks the host allocates
    static constexpr std::uint16_t XMS_ENTRY_SEGMENT = 0x0600;
    static constexpr std::uint16_t XMS_ENTRY_OFFSET = 0x0010;
    static constexpr std::uint16_t VIDEO_ROM_SEGMENT = 0xC000;
    static constexpr std::uint16_t WINDOW_FUNCTION_OFFSET = 0x0400;  // C000:0400 when offered

    explicit Machine(const MachineProfile& profile = default_profile());
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    const MachineProfile& profile() const;

    // --- The processor's view -----------------------------------------------------------------
    // Memory by segment:offset (linear = segment * 16 + offset, wrapping at 1 MB). A000h-BFFFFh
    // goes through the card's windows: a read through a window that is not readable (or not
    // there) gives 0xFF, a write through one that is not writeable is lost; video memory is
    // reached at window position * granularity + offset. C0000h-FFFFFh is ROM: writes are lost.
    std::uint8_t read8(std::uint16_t segment, std::uint16_t offset) const;
    void write8(std::uint16_t segment, std::uint16_t offset, std::uint8_t value);
    std::uint16_t read16(std::uint16_t segment, std::uint16_t offset) const;  // little-endian
    void write16(std::uint16_t segment, std::uint16_t offset, std::uint16_t value);
    // `count` bytes from segment:offset on, as read8 would read them one by one.
    void read_bytes(std::uint16_t segment, std::uint16_t offset, std::uint8_t* out, std::size_t count) const;

    // INT n: 10h (video BIOS, VBE), 21h (DOS), 2Fh (multiplex: XMS). Unknown functions come back
    // with the carry flag set and AX unchanged.
    void interrupt(std::uint8_t number, Regs& regs);
    // Far call to an entry point: the XMS driver entry or the card's window function. A call to any
    // other address is recorded as a fault (faults()) and changes nothing.
    void far_call(std::uint16_t segment, std::uint16_t offset, Regs& regs);

    // A port for a loaded module, with the module's load segment.
    PcPort port(std::uint16_t module_segment);

    // --- DOS --------------------------------------------------------------------------------------
    // The arena: first fit, as DOS does it. Results as INT 21h gives them: 0 or a DOS error code.
    // allocate: on error 8, largest holds the largest free block in paragraphs.
    std::uint8_t dos_allocate(std::uint16_t paragraphs, std::uint16_t& segment, std::uint16_t& largest);
    std::uint8_t dos_free(std::uint16_t segment);
    std::uint8_t dos_resize(std::uint16_t segment, std::uint16_t paragraphs, std::uint16_t& largest);
    std::uint16_t dos_largest_free() const;
    std::vector<ArenaBlock> arena() const;  // the whole chain, in address order
    // Everything written to standard output through INT 21h functions 02h and 09h.
    const std::string& console() const;
    void clear_console();
    void set_console_echo(bool on);  // also copy console output to stdout

    // --- XMS --------------------------------------------------------------------------------------
    std::uint32_t xms_free_kb() const;
    std::vector<XmsBlockInfo> xms_blocks() const;  // allocated blocks, by handle
    // Direct access to a block's bytes for tests (nullptr when the handle is not allocated).
    std::uint8_t* xms_block_data(std::uint16_t handle);
    const std::uint8_t* xms_block_data(std::uint16_t handle) const;

    // --- Card -------------------------------------------------------------------------------------
    std::uint16_t current_mode() const;               // as 4F03h would report it
    const ModeProfile* current_mode_profile() const;  // nullptr in a non-VESA mode
    std::uint16_t window_position(int window) const;  // 0 = A, 1 = B, in granularity units
    std::vector<std::uint8_t>& video_memory();
    const std::vector<std::uint8_t>& video_memory() const;
    // Pixel (x, y) of the current VESA mode, from video memory (bytes_per_line apart).
    std::uint8_t screen_pixel(int x, int y) const;

    // --- Bookkeeping ------------------------------------------------------------------------------
    Counters& counters();
    const Counters& counters() const;
    // Far calls to unknown addresses and other misuse a real PC would have crashed on.
    const std::vector<std::string>& faults() const;
    // Host-side fills (test and fuzz fixtures), recorded in take_written() as the machine's own
    // writes are. False, changing nothing, when the bytes are not all there.
    bool fill_video(std::uint32_t address, std::uint32_t count, std::uint8_t value);
    bool fill_xms(std::uint16_t handle, std::uint32_t offset, std::uint32_t count, std::uint8_t value);
    bool fill_conventional(std::uint32_t linear, std::uint32_t count, std::uint8_t value);
    // The video memory and extended memory written since this was last called (writes made
    // through video_memory() and xms_block_data() are not seen).
    WrittenSpans take_written();

    // --- Going back ---------------------------------------------------------------------------------
    // The whole state of a machine (memory, DOS arena and console, XMS, card, counters, faults).
    class Snapshot {
    public:
        Snapshot();
        Snapshot(Snapshot&&) noexcept;
        Snapshot& operator=(Snapshot&&) noexcept;
        ~Snapshot();

    private:
        friend class Machine;
        std::unique_ptr<State> state_;
    };
    Snapshot snapshot() const;
    // Back to a snapshot of this machine. Going back to the snapshot taken or restored last
    // copies only the video and extended memory written since.
    void restore(const Snapshot& snapshot);

private:
    std::unique_ptr<State> state_;
    WrittenSpans since_mark_;      // written since the last snapshot or restore
    const State* mark_ = nullptr;  // that snapshot's state
};

}  // namespace pc
