/*
 * CallReader hands out bytes from a 512-byte buffer, and refill() fills that buffer either from
 * the file through DOS or, after load(), from a block of DOS memory. load() measures what is left
 * with seeks, then builds the block. It copies the buffer's unread bytes to the start of the block
 * and reads the rest of the file after them. Then it empties the buffer, so reads carry on at the
 * same place in the stream. load() may come at any point between reads.
 */
#include "host/dos/vdhost/call_reader.h"

#include "dos/lib/dos_calls.h"

namespace vdhost {
namespace {

// 32 KB pieces plus an offset kept below 16 never cross the end of a 64 KB segment.
constexpr std::uint16_t LOAD_PIECE = 0x8000;  // bytes per DOS read while loading
// AL values for function 42h: the distance counts from the file's start, the current position, or
// the end.
constexpr std::uint8_t FROM_START = 0, FROM_HERE = 1, FROM_END = 2;

// count bytes from segment:offset into this program's memory, by one string move through FS.
void copy_from_far(void* dest, std::uint16_t segment, std::uint16_t offset, std::uint16_t count) {
    // The destination is this program's near offset. The source is FS:offset. REP MOVSB copies CX
    // bytes.
    std::uint32_t to = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(dest)), from = offset;
    std::uint32_t left = count;
    asm volatile("movw %w3, %%fs\n\trep movsb %%fs:(%%si), %%es:(%%di)"
                 : "+D"(to), "+S"(from), "+c"(left)
                 : "r"(segment)
                 : "memory");
}

// Function 42h: moves the file pointer; true with the new position.
bool seek(std::uint16_t handle, std::uint8_t origin, std::uint32_t distance, std::uint32_t& position) {
    dos::RealModeRegisters r{};
    r.ax = static_cast<std::uint16_t>(0x4200 | origin);
    r.bx = handle;
    r.cx = static_cast<std::uint16_t>(distance >> 16);
    r.dx = static_cast<std::uint16_t>(distance & 0xFFFFu);
    if (dos::call_dos(r).error != 0) return false;
    // DOS answers with the new position in DX:AX.
    position = (static_cast<std::uint32_t>(r.dx) << 16) | r.ax;
    return true;
}

}  // namespace

bool CallReader::load() {
    std::uint32_t here = 0, end = 0, back = 0;
    // The seeks read the current position, then the end, then go back to the current position, so
    // the file pointer ends where it was.
    if (!seek(handle_, FROM_HERE, 0, here) || !seek(handle_, FROM_END, 0, end) ||
        !seek(handle_, FROM_START, here, back)) {
        return false;
    }
    // Example: pointer at 600 of a 2000-byte file, buffer size_ 512 and next_ 100: 1400 + 412 =
    // 1812 bytes, 114 paragraphs.
    const std::uint32_t size = end - here + (size_ - next_);  // with what the buffer still holds
    const std::uint32_t paragraphs = (size + 15) / 16;
    // allocate takes a 16-bit paragraph count. Zero means nothing is left to load.
    if (paragraphs == 0 || paragraphs > 0xFFFFu) return false;
    const dos::Answer block = dos::allocate(static_cast<std::uint16_t>(paragraphs));
    if (block.error != 0) return false;
    std::uint32_t stored = 0;
    // Fewer than 512 bytes come from the buffer, so a byte offset into the block is enough.
    for (std::uint16_t i = next_; i < size_; ++i, ++stored) {
        dos::poke(block.value, static_cast<std::uint16_t>(stored), buffer_[i]);
    }
    while (stored < size) {
        const std::uint32_t left = size - stored;
        const std::uint16_t piece = left < LOAD_PIECE ? static_cast<std::uint16_t>(left) : LOAD_PIECE;
        const dos::Answer a = dos::read_far(handle_, static_cast<std::uint16_t>(block.value + stored / 16),
                                            static_cast<std::uint16_t>(stored % 16), piece);
        if (a.error != 0 || a.value != piece) {
            dos::free_block(block.value);
            // buffer_ is untouched, so byte() goes on from the file as if load() had not been
            // called.
            seek(handle_, FROM_START, here, back);  // the file reads go on where they were
            return false;
        }
        stored += piece;
    }
    memory_ = block.value;
    memory_size_ = size;
    memory_next_ = 0;
    // With the buffer empty, the next byte() calls refill(), which starts at block byte 0: the old
    // unread bytes.
    size_ = next_ = 0;
    return true;
}

bool CallReader::refill() {
    if (memory_ == 0) {
        const dos::Answer a = dos::read_near(handle_, buffer_, sizeof buffer_);
        // Zero bytes read marks the end of the file.
        if (a.error != 0 || a.value == 0) return false;
        size_ = a.value;
    } else {
        if (memory_next_ == memory_size_) return false;
        const std::uint32_t left = memory_size_ - memory_next_;
        size_ = left < sizeof buffer_ ? static_cast<std::uint16_t>(left) : sizeof buffer_;
        copy_from_far(buffer_, static_cast<std::uint16_t>(memory_ + memory_next_ / 16),
                      static_cast<std::uint16_t>(memory_next_ % 16), size_);
        memory_next_ += size_;
    }
    next_ = 0;
    return true;
}

}  // namespace vdhost
