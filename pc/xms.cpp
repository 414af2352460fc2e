/*
 * Emulates an XMS driver: multiplex answers the INT 2Fh installation check and gives out the entry
 * point, and call dispatches on AH to version, free-memory query, allocate, free and move. Every
 * failure is reported as AX = 0 with the error code in BL. Blocks live in a map by handle, each
 * one a byte vector apart from the 1 MB, and free_kb_ goes down and up as blocks are allocated and
 * freed. Allocations, moves into blocks and fill record the bytes they touch per handle in
 * written_. take_written hands that record over and clears it, and restore uses such a record to
 * copy back only those bytes when the saved driver has the same blocks.
 */
#include "pc/xms.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "pc/registers.h"

namespace pc {
namespace {

constexpr std::uint16_t INSTALLATION_CHECK = 0x4300;
constexpr std::uint16_t GET_ENTRY_POINT = 0x4310;
constexpr std::uint8_t INSTALLED = 0x80;

constexpr std::uint16_t DRIVER_REVISION = 0x0001;
constexpr std::size_t MAX_HANDLES = 0xFFFF;  // every 16-bit value but 0
// What a new block holds: not zeroes, so that code relying on cleared memory shows up.
constexpr std::uint8_t GARBAGE = 0xCD;

#pragma pack(push, 1)
// ExtMemMoveStruct: a handle of 0 makes its offset a real-mode segment:offset (offset low word).
struct ExtMemMoveStruct {
    std::uint32_t length;
    std::uint16_t source_handle;
    std::uint32_t source_offset;
    std::uint16_t dest_handle;
    std::uint32_t dest_offset;
};
#pragma pack(pop)
// Packing keeps the fields at offsets 0, 4, 6, 10 and 12, so offsetof gives the offsets a caller's
// move structure uses.
static_assert(sizeof(ExtMemMoveStruct) == 16);

// The low word comes first. The second word's offset wraps within 16 bits, so a value at offset
// FFFEh takes its high word from offset 0 of the same segment.
std::uint32_t read32(const Machine& machine, std::uint16_t segment, std::uint16_t offset) {
    return machine.read16(segment, offset) |
           (std::uint32_t{machine.read16(segment, static_cast<std::uint16_t>(offset + 2))} << 16);
}

// Each field is read at SI plus its offset, wrapping within the segment; for example, dest_offset
// is read at SI + 12.
ExtMemMoveStruct read_move_struct(const Machine& machine, std::uint16_t segment, std::uint16_t offset) {
    auto at = [offset](std::size_t field) { return static_cast<std::uint16_t>(offset + field); };
    ExtMemMoveStruct move{};
    move.length = read32(machine, segment, at(offsetof(ExtMemMoveStruct, length)));
    move.source_handle = machine.read16(segment, at(offsetof(ExtMemMoveStruct, source_handle)));
    move.source_offset = read32(machine, segment, at(offsetof(ExtMemMoveStruct, source_offset)));
    move.dest_handle = machine.read16(segment, at(offsetof(ExtMemMoveStruct, dest_handle)));
    move.dest_offset = read32(machine, segment, at(offsetof(ExtMemMoveStruct, dest_offset)));
    return move;
}

// Only BL is set, so BH keeps whatever the caller had in it.
void fail(Regs& regs, std::uint8_t error) {
    regs.ax = 0;
    set_low_byte(regs.bx, error);
}

// One end of a move: where its bytes are, once its handle and range are checked.
struct MoveEnd {
    std::uint8_t* bytes = nullptr;
    std::uint32_t start = 0;  // linear address or offset into the block
    bool conventional = false;
};

}  // namespace

XmsDriver::XmsDriver(const XmsProfile& profile) : profile_(profile), free_kb_(profile.free_kb) {}

bool XmsDriver::multiplex(Regs& regs) const {
    if (!profile_.installed) return false;
    switch (regs.ax) {
    case INSTALLATION_CHECK: set_low_byte(regs.ax, INSTALLED); return true;
    case GET_ENTRY_POINT:
        regs.es = Machine::XMS_ENTRY_SEGMENT;
        regs.bx = Machine::XMS_ENTRY_OFFSET;
        return true;
    default: return false;
    }
}

void XmsDriver::call(const Machine& machine, RealModeMemory& memory, Counters& counters, Regs& regs) {
    switch (high_byte(regs.ax)) {
    case 0x00: version(regs); break;
    case 0x08: query_free(regs); break;
    case 0x09: allocate(regs); break;
    case 0x0A: free(regs); break;
    case 0x0B: move(machine, memory, counters, regs); break;
    default: fail(regs, XMS_NOT_IMPLEMENTED); break;
    }
    // A successful free-memory query that reports 0 KB also leaves AX = 0, but it clears BL, so it
    // is not counted as a failure.
    if (regs.ax == 0 && low_byte(regs.bx) != 0) ++counters.xms_failed_calls;
}

void XmsDriver::version(Regs& regs) const {
    regs.ax = profile_.version;
    regs.bx = DRIVER_REVISION;
    regs.dx = 0;  // no high memory area
}

// The free memory is never fragmented here: the largest block is all of it.
void XmsDriver::query_free(Regs& regs) const {
    // Clamped to 16 bits: 70000 KB free is reported as FFFFh, in both AX and DX.
    const auto kb = static_cast<std::uint16_t>(std::min<std::uint32_t>(free_kb_, 0xFFFF));
    regs.ax = kb;
    regs.dx = kb;
    set_low_byte(regs.bx, 0);
}

// Searches upward from the last handle given, wrapping from FFFFh past 0 to 1 and skipping handles
// in use. The loop ends because allocate refuses before all FFFFh nonzero handles are taken.
std::uint16_t XmsDriver::next_free_handle() const {
    std::uint16_t handle = last_handle_;
    do {
        handle = static_cast<std::uint16_t>(handle + 1);
    } while (handle == 0 || blocks_.contains(handle));
    return handle;
}

void XmsDriver::allocate(Regs& regs) {
    const std::uint32_t kb = regs.dx;
    if (kb > free_kb_) {
        fail(regs, XMS_OUT_OF_MEMORY);
        return;
    }
    if (blocks_.size() >= MAX_HANDLES) {
        fail(regs, XMS_NO_HANDLES);
        return;
    }
    const std::uint16_t handle = next_free_handle();
    // A block of 0 KB still has a place of its own (one byte no move can reach).
    blocks_[handle] = Block{kb, std::vector<std::uint8_t>(std::max(kb * 1024u, 1u), GARBAGE)};
    // The whole new block counts as written, since its GARBAGE contents are new.
    written_[handle].add(0, std::max(kb * 1024u, 1u));
    free_kb_ -= kb;
    last_handle_ = handle;
    regs.ax = 1;
    regs.dx = handle;
}

void XmsDriver::free(Regs& regs) {
    const auto block = blocks_.find(regs.dx);
    if (block == blocks_.end()) {
        fail(regs, XMS_BAD_HANDLE);
        return;
    }
    // The block's size_kb is given back to free_kb_, so the free count returns to what it was
    // before the allocation.
    free_kb_ += block->second.size_kb;
    blocks_.erase(block);
    regs.ax = 1;
    set_low_byte(regs.bx, 0);
}

void XmsDriver::move(const Machine& machine, RealModeMemory& memory, Counters& counters, Regs& regs) {
    ++counters.xms_moves;
    const ExtMemMoveStruct m = read_move_struct(machine, regs.ds, regs.si);
    auto refuse = [&](std::uint8_t error) {
        ++counters.xms_failed_moves;
        fail(regs, error);
    };
    // A length of 0 passes every check and moves nothing, but it still counts as a successful
    // move.
    if (m.length % 2 != 0) return refuse(XMS_BAD_LENGTH);

    // Checks one end; 0 when it holds `length` bytes, else the error code.
    auto resolve = [&](std::uint16_t handle, std::uint32_t offset, std::uint8_t bad_handle, std::uint8_t bad_offset,
                       MoveEnd& end) -> std::uint8_t {
        std::uint64_t limit = 0;
        if (handle == 0) {
            // segment:offset without the 1 MB wrap: a move may not run past the end of 1 MB
            end = {nullptr, (offset >> 16) * 16u + (offset & 0xFFFF), true};
            limit = MEMORY_BYTES;
        } else {
            const auto block = blocks_.find(handle);
            if (block == blocks_.end()) return bad_handle;
            end = {block->second.bytes.data(), offset, false};
            // The limit comes from size_kb, not from the vector's length, so the single byte of a
            // 0 KB block stays out of reach.
            limit = std::uint64_t{block->second.size_kb} * 1024u;
        }
        // The sum is done in 64 bits, so a start of FFFFFFF0h with a length of 20h is refused
        // instead of wrapping to a small value.
        if (std::uint64_t{end.start} + m.length > limit) return bad_offset;
        return 0;
    };

    MoveEnd source, dest;
    // The source is checked first, so when both ends are bad, the source error is the one
    // reported.
    if (auto error = resolve(m.source_handle, m.source_offset, XMS_BAD_SOURCE_HANDLE, XMS_BAD_SOURCE_OFFSET, source)) {
        return refuse(error);
    }
    if (auto error = resolve(m.dest_handle, m.dest_offset, XMS_BAD_DEST_HANDLE, XMS_BAD_DEST_OFFSET, dest)) {
        return refuse(error);
    }

    // A conventional source is read from the plain bytes of memory, not through the machine's
    // view.
    const std::uint8_t* from = source.conventional ? memory.data() + source.start : source.bytes + source.start;
    std::uint32_t length = m.length;
    // Example: with the destination 4 bytes below ROM_START and a length of 10, only 4 bytes are
    // copied.
    if (dest.conventional && dest.start + length > ROM_START) {
        // the ROM keeps its contents: bytes moved there are lost
        length = dest.start >= ROM_START ? 0 : ROM_START - dest.start;
    }
    if (dest.conventional) {
        std::memmove(memory.bytes_to_write(dest.start, length), from, length);
    } else {
        // memmove handles overlapping ranges within the same block.
        std::memmove(dest.bytes + dest.start, from, length);
        written_[m.dest_handle].add(dest.start, length);
    }

    // The full requested length is counted, even when part of it was dropped at the ROM.
    counters.xms_bytes_moved += m.length;
    regs.ax = 1;
    set_low_byte(regs.bx, 0);
}

// The list comes out in ascending handle order, as the map holds them.
std::vector<XmsBlockInfo> XmsDriver::blocks() const {
    std::vector<XmsBlockInfo> list;
    for (const auto& [handle, block] : blocks_) list.push_back({handle, block.size_kb});
    return list;
}

std::uint8_t* XmsDriver::block_data(std::uint16_t handle) {
    const auto block = blocks_.find(handle);
    return block == blocks_.end() ? nullptr : block->second.bytes.data();
}

const std::uint8_t* XmsDriver::block_data(std::uint16_t handle) const {
    const auto block = blocks_.find(handle);
    return block == blocks_.end() ? nullptr : block->second.bytes.data();
}

bool XmsDriver::fill(std::uint16_t handle, std::uint32_t offset, std::uint32_t count, std::uint8_t value) {
    const auto block = blocks_.find(handle);
    if (block == blocks_.end()) return false;
    const std::uint64_t size = std::uint64_t{block->second.size_kb} * 1024u;
    // The offset is compared first, so size - offset cannot underflow. A count of 0 at offset ==
    // size succeeds and writes nothing.
    if (offset > size || count > size - offset) return false;
    std::fill_n(block->second.bytes.begin() + offset, count, value);
    written_[handle].add(offset, count);
    return true;
}

// Returns the record and leaves written_ empty, so the next record starts fresh.
std::map<std::uint16_t, ByteSpan> XmsDriver::take_written() { return std::exchange(written_, {}); }

void XmsDriver::restore(const XmsDriver& saved, const std::map<std::uint16_t, ByteSpan>* changed) {
    free_kb_ = saved.free_kb_;
    last_handle_ = saved.last_handle_;
    written_.clear();
    // Compares the two maps pair by pair in handle order, using handles and sizes only, not their
    // contents.
    const bool same_blocks = std::equal(
        blocks_.begin(), blocks_.end(), saved.blocks_.begin(), saved.blocks_.end(),
        [](const auto& a, const auto& b) { return a.first == b.first && a.second.size_kb == b.second.size_kb; });
    // With no record, or with blocks that differ, the whole block map is copied from saved.
    if (changed == nullptr || !same_blocks) {
        blocks_ = saved.blocks_;
        return;
    }
    for (const auto& [handle, span] : *changed) {
        const auto block = blocks_.find(handle);
        // Handles in the record that are no longer held are skipped. Because the blocks match,
        // saved.blocks_.at finds each remaining handle.
        if (block == blocks_.end() || span.empty()) continue;
        const std::vector<std::uint8_t>& from = saved.blocks_.at(handle).bytes;
        // The copy end is clamped to the saved block's length, so a span cannot run past the
        // vector.
        const auto end = std::min<std::size_t>(span.end, from.size());
        std::copy(from.begin() + span.first, from.begin() + end, block->second.bytes.begin() + span.first);
    }
}

}  // namespace pc
