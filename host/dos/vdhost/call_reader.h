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

    // Each read answers false at the end of the file or on a DOS error.
    bool byte(std::uint8_t& value);
    bool word(std::uint16_t& value);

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
