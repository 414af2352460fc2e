// The device parameter block the host reads through get_device_params.
#pragma once

#include <cstddef>
#include <cstdint>

// Eight little-endian 16-bit words and one byte, 17 bytes with no padding. The host reads it
// through a pointer, so the layout is the contract; the module itself reads only row_bytes.
struct [[gnu::packed]] PrinterParams {
    std::uint16_t dots_per_row;         // word 1: dots across a raster row (10.5 in at 300 dpi)
    std::uint16_t dots_per_row_again;   // word 2: the same value as word 1
    std::uint16_t dots_per_inch;        // word 3: the resolution START_RASTER_SEQ selects
    std::uint16_t dots_per_inch_other;  // word 4: resolution along the other axis
    std::uint16_t rows_per_send;        // word 5: rows RowBuffer holds and send_row sends
    std::uint16_t page_rows;            // word 6: raster rows of a page (16 in at 300 dpi)
    std::uint16_t row_bytes;            // word 7: bytes send_row scans and sends
    std::uint16_t row_buffer_size;      // word 8: size of RowBuffer in bytes
    std::uint8_t zero;                  // byte 9
};

static_assert(sizeof(PrinterParams) == 17);
static_assert(offsetof(PrinterParams, dots_per_row) == 0);
static_assert(offsetof(PrinterParams, dots_per_row_again) == 2);
static_assert(offsetof(PrinterParams, dots_per_inch) == 4);
static_assert(offsetof(PrinterParams, dots_per_inch_other) == 6);
static_assert(offsetof(PrinterParams, rows_per_send) == 8);
static_assert(offsetof(PrinterParams, page_rows) == 10);
static_assert(offsetof(PrinterParams, row_bytes) == 12);
static_assert(offsetof(PrinterParams, row_buffer_size) == 14);
static_assert(offsetof(PrinterParams, zero) == 16);

namespace ljledger {

inline constexpr std::uint16_t ROW_BUFFER_SIZE = 394;  // 3152 dots, 2 more than a row
inline constexpr std::uint16_t DOTS_PER_ROW = 3150;
inline constexpr std::uint16_t DOTS_PER_INCH = 300;
inline constexpr std::uint16_t PAGE_ROWS = 4800;

// A ledger page at 300 dpi; these values bind the host and never change.
inline constexpr PrinterParams LEDGER_PARAMS = {
    DOTS_PER_ROW, DOTS_PER_ROW, DOTS_PER_INCH, DOTS_PER_INCH, 1, PAGE_ROWS, ROW_BUFFER_SIZE, ROW_BUFFER_SIZE, 0,
};

}  // namespace ljledger
