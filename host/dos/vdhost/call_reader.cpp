#include "host/dos/vdhost/call_reader.h"

#include "dos/lib/dos_calls.h"

namespace vdhost {

bool CallReader::byte(std::uint8_t& value) {
    if (next_ == size_) {
        const dos::Answer a = dos::read_near(handle_, buffer_, sizeof buffer_);
        if (a.error != 0 || a.value == 0) return false;
        size_ = a.value;
        next_ = 0;
    }
    value = buffer_[next_++];
    return true;
}

bool CallReader::word(std::uint16_t& value) {
    std::uint8_t low = 0, high = 0;
    if (!byte(low) || !byte(high)) return false;
    value = static_cast<std::uint16_t>(low | (high << 8));
    return true;
}

}  // namespace vdhost
