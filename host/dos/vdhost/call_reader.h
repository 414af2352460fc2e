// Reads the call list file in small buffered pieces, from the file or, once load() has read it
// whole into DOS memory, from there (so that a timed replay does no file work).
#pragma once
#include <cstdint>

namespace vdhost {

class CallReader {
public:
    explicit CallReader(std::uint16_t handle) : handle_(handle) {}

    // Reads the rest of the file into a block of DOS memory. False (reads go on from the file)
    // when DOS has no block that large.
    bool load();

    // Each read answers false at the end of the file or on a DOS error. Inline: the replay's
    // own cost is inside every timed span.
    [[gnu::always_inline]] bool byte(std::uint8_t& value) {
        if (next_ == size_ && !refill()) return false;
        value = buffer_[next_++];
        return true;
    }
    [[gnu::always_inline]] bool word(std::uint16_t& value) {
        if (size_ - next_ >= 2) {
            value = static_cast<std::uint16_t>(buffer_[next_] | (buffer_[next_ + 1] << 8));
            next_ = static_cast<std::uint16_t>(next_ + 2);
            return true;
        }
        std::uint8_t low = 0, high = 0;
        if (!byte(low) || !byte(high)) return false;
        value = static_cast<std::uint16_t>(low | (high << 8));
        return true;
    }

private:
    bool refill();

    std::uint16_t handle_;
    std::uint8_t buffer_[512];
    std::uint16_t size_ = 0;
    std::uint16_t next_ = 0;
    std::uint16_t memory_ = 0;       // the loaded file's block, 0 when reading from the file
    std::uint32_t memory_size_ = 0;  // bytes in it
    std::uint32_t memory_next_ = 0;  // the next byte to copy into buffer_
};

}  // namespace vdhost
