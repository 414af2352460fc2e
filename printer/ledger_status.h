// The status entries 0 and 3 to 6 return: the carry flag and AX, as DOS code would leave them.
#pragma once

#include <cstdint>

extern "C" {

// carry 0: success, AL = 0. carry 1: AX = a DOS error code, or AL = STATUS_SHORT_WRITE.
// AH carries no meaning after a success or a short write.
struct LedgerStatus {
    std::uint16_t ax;
    std::uint8_t carry;
};

}  // extern "C"

namespace ljledger {

inline constexpr std::uint8_t STATUS_SHORT_WRITE = 14;  // fewer bytes written than asked

inline constexpr LedgerStatus STATUS_OK = {0, 0};

constexpr std::uint8_t status_al(LedgerStatus status) { return static_cast<std::uint8_t>(status.ax & 0xFF); }

}  // namespace ljledger
