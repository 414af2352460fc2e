/*
 * Builds the virtual PC around one State that owns memory, arena, console, XMS driver, card,
 * counters and faults, so a snapshot is just a second State. Processor accesses are routed by
 * linear address: the window range goes to the card and lower addresses to memory. Interrupts and
 * far calls dispatch to the DOS, video BIOS, XMS and window-function handlers, which count their
 * costs in the shared Counters; misuse is appended to faults instead of stopping the machine.
 * Restoring the last restored snapshot copies only the spans written since then, as tracked
 * through take_written.
 */
#include "pc/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "pc/console.h"
#include "pc/dos_arena.h"
#include "pc/dos_services.h"
#include "pc/memory.h"
#include "pc/registers.h"
#include "pc/vbe_card.h"
#include "pc/video_bios.h"
#include "pc/xms.h"

namespace pc {

// Members are initialised in declaration order, which matters here: profile comes before arena
// because arena reads profile.arena_paragraphs, and memory comes before arena because arena keeps
// a reference to it.
struct Machine::State {
    explicit State(const MachineProfile& machine_profile)
        : profile(machine_profile),
          arena(memory, ARENA_FIRST_MCB, profile.arena_paragraphs),
          xms(profile.xms),
          card(profile.card) {}

    MachineProfile profile;
    RealModeMemory memory;
    DosArena arena;
    Console console;
    XmsDriver xms;
    VbeCard card;
    Counters counters;
    std::vector<std::string> faults;
};

namespace {

// Sixteen bytes hold "XXXX:XXXX" and its terminator; hex_word's eight hold "XXXXh".
std::string far_address(std::uint16_t segment, std::uint16_t offset) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", segment, offset);
    return text;
}

std::string hex_word(std::uint16_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04Xh", value);
    return text;
}

}  // namespace

Machine::Machine(const MachineProfile& profile) : state_(std::make_unique<State>(profile)) {
    state_->arena.reset();
    install_video_rom(state_->memory, state_->profile.card);
}

Machine::~Machine() = default;

const MachineProfile& Machine::profile() const { return state_->profile; }

// --- The processor's view ---------------------------------------------------------------------------

std::uint8_t Machine::read8(std::uint16_t segment, std::uint16_t offset) const {
    const std::uint32_t linear = linear_address(segment, offset);
    if (in_video_windows(linear)) return state_->card.read_window(linear);
    return state_->memory.get(linear);
}

void Machine::write8(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    const std::uint32_t linear = linear_address(segment, offset);
    if (in_video_windows(linear)) {
        // An early write is recorded as a fault but still goes through; a write the card rejects
        // counts as off screen.
        if (state_->card.early_write()) {
            state_->faults.push_back("video memory written at " + far_address(segment, offset) +
                                     " before the display settled after the mode set");
        }
        if (!state_->card.write_window(linear, value)) ++state_->counters.video_writes_off_screen;
    } else if (linear < ROM_START) {
        state_->memory.set(linear, value);
    }
}

void Machine::read_bytes(std::uint16_t segment, std::uint16_t offset, std::uint8_t* out, std::size_t count) const {
    const std::uint32_t linear = linear_address(segment, offset);
    // A range lying wholly below the video windows is copied straight from memory; any other range
    // goes byte by byte through read8, with the offset wrapping within the segment.
    if (linear + count <= VIDEO_WINDOWS_START) {
        std::memcpy(out, state_->memory.data() + linear, count);
        return;
    }
    for (std::size_t i = 0; i < count; ++i) out[i] = read8(segment, static_cast<std::uint16_t>(offset + i));
}

std::uint16_t Machine::read16(std::uint16_t segment, std::uint16_t offset) const {
    // The high byte comes from offset + 1, which wraps from FFFFh to 0 within the segment.
    return static_cast<std::uint16_t>(read8(segment, offset) |
                                      (read8(segment, static_cast<std::uint16_t>(offset + 1)) << 8));
}

void Machine::write16(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
    write8(segment, offset, low_byte(value));
    write8(segment, static_cast<std::uint16_t>(offset + 1), high_byte(value));
}

void Machine::interrupt(std::uint8_t number, Regs& regs) {
    State& s = *state_;
    switch (number) {
    case 0x10: video_bios_interrupt(*this, s.card, s.counters, regs); return;
    case 0x21: {
        ++s.counters.dos_calls;
        // Asking for FFFFh paragraphs is how a program learns the largest free block: it fails
        // by design and is no failure.
        const bool largest_block_query = high_byte(regs.ax) == 0x48 && regs.bx == 0xFFFF;
        // The query flag is taken before this call, because a failed allocation overwrites AX with
        // the error and BX with the largest block.
        dos_interrupt(*this, s.arena, s.console, regs);
        if ((regs.flags & PC_CARRY) && !largest_block_query) ++s.counters.dos_failed_calls;
        return;
    }
    case 0x2F:
        // The carry flag follows what the XMS multiplex handler answers.
        if (s.xms.multiplex(regs)) {
            clear_carry(regs);
        } else {
            set_carry(regs);
        }
        return;
    case 0x15:  // only the wait, function 86h
        if (high_byte(regs.ax) == 0x86) {
            ++s.counters.bios_waits;
            // CX is the high word and DX the low word of the 32-bit value passed to the card.
            s.card.waited(static_cast<std::uint32_t>(regs.cx) << 16 | regs.dx);
            clear_carry(regs);
            return;
        }
        [[fallthrough]];
    default:
        // hex_word gives four digits and an h, so substr(2) keeps the last two: 33h gives "33h".
        s.faults.push_back("INT " + hex_word(number).substr(2) + " has no handler");
        set_carry(regs);
        return;
    }
}

void Machine::far_call(std::uint16_t segment, std::uint16_t offset, Regs& regs) {
    State& s = *state_;
    // The XMS entry answers only when the profile installs XMS; otherwise the call ends as an
    // unknown-address fault.
    if (segment == XMS_ENTRY_SEGMENT && offset == XMS_ENTRY_OFFSET && s.profile.xms.installed) {
        s.xms.call(*this, s.memory, s.counters, regs);
        return;
    }
    if (segment == VIDEO_ROM_SEGMENT && offset == WINDOW_FUNCTION_OFFSET) {
        // The card decides this for its current mode; a call when none is offered records a fault
        // and leaves the registers untouched.
        if (s.card.offers_window_function()) {
            window_function_call(s.card, s.counters, regs);
            return;
        }
        s.faults.push_back("far call to the window function at " + far_address(segment, offset) + " in mode " +
                           hex_word(s.card.mode()) + ", which offers none");
        return;
    }
    s.faults.push_back("far call to " + far_address(segment, offset) + ": no entry point there");
}

// --- DOS ----------------------------------------------------------------------------------------------

std::uint8_t Machine::dos_allocate(std::uint16_t paragraphs, std::uint16_t& segment, std::uint16_t& largest) {
    // Host-side calls use the same owner as INT 21h ones but add nothing to the DOS counters.
    return state_->arena.allocate(paragraphs, HOST_PSP, segment, largest);
}

std::uint8_t Machine::dos_free(std::uint16_t segment) { return state_->arena.free(segment); }

std::uint8_t Machine::dos_resize(std::uint16_t segment, std::uint16_t paragraphs, std::uint16_t& largest) {
    return state_->arena.resize(segment, paragraphs, largest);
}

std::uint16_t Machine::dos_largest_free() const { return state_->arena.largest_free(); }
std::vector<ArenaBlock> Machine::arena() const { return state_->arena.blocks(); }
const std::string& Machine::console() const { return state_->console.text(); }
void Machine::clear_console() { state_->console.clear(); }
void Machine::set_console_echo(bool on) { state_->console.set_echo(on); }

// --- XMS ----------------------------------------------------------------------------------------------

std::uint32_t Machine::xms_free_kb() const { return state_->xms.free_kb(); }
std::vector<XmsBlockInfo> Machine::xms_blocks() const { return state_->xms.blocks(); }
std::uint8_t* Machine::xms_block_data(std::uint16_t handle) { return state_->xms.block_data(handle); }
const std::uint8_t* Machine::xms_block_data(std::uint16_t handle) const { return state_->xms.block_data(handle); }

// --- Card ---------------------------------------------------------------------------------------------

std::uint16_t Machine::current_mode() const { return state_->card.mode(); }
const ModeProfile* Machine::current_mode_profile() const { return state_->card.vesa_mode(); }

std::uint16_t Machine::window_position(int window) const {
    return window == WINDOW_A || window == WINDOW_B ? state_->card.position(window) : 0;
}

std::vector<std::uint8_t>& Machine::video_memory() { return state_->card.video_memory(); }
const std::vector<std::uint8_t>& Machine::video_memory() const { return std::as_const(state_->card).video_memory(); }
std::uint8_t Machine::screen_pixel(int x, int y) const { return state_->card.screen_pixel(x, y); }

// --- Bookkeeping --------------------------------------------------------------------------------------

Counters& Machine::counters() { return state_->counters; }
const Counters& Machine::counters() const { return state_->counters; }
const std::vector<std::string>& Machine::faults() const { return state_->faults; }

bool Machine::fill_video(std::uint32_t address, std::uint32_t count, std::uint8_t value) {
    return state_->card.fill(address, count, value);
}

bool Machine::fill_xms(std::uint16_t handle, std::uint32_t offset, std::uint32_t count, std::uint8_t value) {
    return state_->xms.fill(handle, offset, count, value);
}

bool Machine::fill_conventional(std::uint32_t linear, std::uint32_t count, std::uint8_t value) {
    // The first test keeps the subtraction from wrapping: at linear = VIDEO_WINDOWS_START - 10h
    // only 10h bytes remain, so a count of 20h fails.
    if (linear > VIDEO_WINDOWS_START || count > VIDEO_WINDOWS_START - linear) return false;
    std::fill_n(state_->memory.bytes_to_write(linear, count), count, value);
    return true;
}

WrittenSpans Machine::take_written() {
    // Each call drains the spans of card, XMS and memory and also adds them to since_mark_, so
    // spans a caller takes in between are still known at the next restore.
    WrittenSpans written{state_->card.take_written(), state_->xms.take_written(), state_->memory.take_written()};
    since_mark_.add(written);
    return written;
}

// --- Going back ---------------------------------------------------------------------------------------

namespace {

// The arena lives in the memory and keeps nothing else that changes.
template <typename State>
void copy_state(State& to, const State& from, const WrittenSpans* changed) {
    // With no spans, every byte is copied; with spans, only those ranges are, which holds only
    // when the target already equals the source elsewhere. Console, counters and faults are always
    // copied whole.
    to.memory.restore(from.memory, changed != nullptr ? &changed->conventional : nullptr);
    to.console = from.console;
    to.xms.restore(from.xms, changed != nullptr ? &changed->xms : nullptr);
    to.card.restore(from.card, changed != nullptr ? &changed->video : nullptr);
    to.counters = from.counters;
    to.faults = from.faults;
}

}  // namespace

Machine::Snapshot::Snapshot() = default;
Machine::Snapshot::Snapshot(Snapshot&&) noexcept = default;
Machine::Snapshot& Machine::Snapshot::operator=(Snapshot&&) noexcept = default;
Machine::Snapshot::~Snapshot() = default;

Machine::Snapshot Machine::snapshot() const {
    Snapshot saved;
    // A fresh State built from the profile, with its arena reset and ROM installed, is then
    // overwritten in full by copy_state.
    saved.state_ = std::make_unique<State>(state_->profile);
    copy_state(*saved.state_, *state_, nullptr);
    // Only the machine itself may move its mark: a const snapshot leaves it where it is.
    return saved;
}

void Machine::restore(const Snapshot& snapshot) {
    // Writes not yet taken are folded into since_mark_ first, so the partial copy misses none.
    take_written();
    // Pointer identity with the last restored snapshot is what allows the partial copy; a snapshot
    // that was only taken is restored in full.
    const bool from_mark = snapshot.state_.get() == mark_;
    copy_state(*state_, *snapshot.state_, from_mark ? &since_mark_ : nullptr);
    // The machine now equals this snapshot, so tracking of writes restarts from it.
    since_mark_ = {};
    mark_ = snapshot.state_.get();
}

}  // namespace pc
