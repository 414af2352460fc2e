#include <algorithm>

#include "printer/ledger_driver.h"

namespace ljledger {

namespace {

// Bytes of the row up to and including its last non-zero byte, at least 1: PCL prints the
// dropped white tail as white. Bytes before the last non-zero one go out as they are.
std::uint16_t count_to_last_ink(const std::uint8_t* row, std::uint16_t row_bytes) {
    for (std::uint16_t i = row_bytes; i > 1; --i) {
        if (row[i - 1] != 0) return i;
    }
    return 1;
}

// The count as three decimal digits with leading zeros, by three divisions and no table.
void write_count_digits(std::uint8_t* digits, std::uint16_t count) {
    digits[2] = static_cast<std::uint8_t>('0' + count % 10);
    digits[1] = static_cast<std::uint8_t>('0' + (count / 10) % 10);
    digits[0] = static_cast<std::uint8_t>('0' + (count / 100) % 10);
}

}  // namespace

LedgerStatus send_row(LedgerState& state) {
    // row_bytes is the host's to read; a value past the buffer is never followed.
    const std::uint16_t row_bytes = state.params.row_bytes;
    const std::uint16_t scanned = std::min(row_bytes, ROW_BUFFER_SIZE);
    const std::uint16_t count = count_to_last_ink(state.row_buffer.data(), scanned);
    state.last_row_count = count;
    write_count_digits(state.row_header.data() + ROW_HEADER_HUNDREDS, count);

    const LedgerStatus header = write_to_output(state, state.row_header.data(), ROW_HEADER.size());
    if (header.carry) return header;
    return write_to_output(state, state.row_buffer.data(), count);
}

}  // namespace ljledger
