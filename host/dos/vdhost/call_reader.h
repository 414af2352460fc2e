// Reads the call list file in small buffered pieces.
#pragma once
#include <cstdint>

namespace vdhost {

class CallReader {
public:
    explicit CallReader(std::uint16_t handle) : handle_(handle) {}

    // Each read answers false at the end of the file or on a DOS error.
    bool byte(std::uint8_t& value);
    bool word(std::uint16_t& value);

private:
    std::uint16_t handle_;
    std::uint8_t buffer_[512];
    std::uint16_t size_ = 0;
    std::uint16_t next_ = 0;
};

}  // namespace vdhost
