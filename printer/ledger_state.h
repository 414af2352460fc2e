// Everything the driver keeps: the data part of its image, in image order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "printer/ledger_texts.h"
#include "printer/pcl_sequences.h"
#include "printer/printer_params.h"

namespace ljledger {

// The DOS image is entry jumps, banner, notice and code, then this block from offset 404 to its
// last byte at 842. The order matters: page_break sends END_PAGE_SEQ and START_RASTER_SEQ as one
// run, so they share one array.
struct [[gnu::packed]] LedgerState {
    std::uint16_t output_handle;
    std::uint16_t last_row_count;
    std::array<std::uint8_t, END_PAGE_SEQ.size() + START_RASTER_SEQ.size()> page_run;
    std::array<std::uint8_t, ROW_HEADER.size()> row_header;
    std::array<std::uint8_t, ROW_BUFFER_SIZE> row_buffer;
    PrinterParams params;
};

// Where the pieces of the DOS image lie; the data offsets are checked against LedgerState below.
inline constexpr std::uint16_t BANNER_OFFSET = 21;  // after seven 3-byte jumps
inline constexpr std::uint16_t NOTICE_OFFSET = BANNER_OFFSET + BANNER.size();
inline constexpr std::uint16_t CODE_OFFSET = NOTICE_OFFSET + NOTICE.size();
inline constexpr std::uint16_t DATA_OFFSET = 404;  // code of the entries runs up to here
inline constexpr std::uint16_t IMAGE_SIZE = DATA_OFFSET + sizeof(LedgerState);

static_assert(NOTICE_OFFSET == 84 && CODE_OFFSET == 137);
static_assert(DATA_OFFSET + offsetof(LedgerState, last_row_count) == 406);
static_assert(DATA_OFFSET + offsetof(LedgerState, page_run) == 408);
static_assert(DATA_OFFSET + offsetof(LedgerState, row_header) == 425);
static_assert(DATA_OFFSET + offsetof(LedgerState, row_buffer) == 432);
static_assert(DATA_OFFSET + offsetof(LedgerState, params) == 826);
static_assert(IMAGE_SIZE == 843);

// START_RASTER_SEQ starts this far into page_run.
inline constexpr std::size_t START_RASTER_AT = END_PAGE_SEQ.size();

// The state as the image holds it when loaded: no handle, digits "000", an all-zero row.
constexpr LedgerState initial_ledger_state() {
    LedgerState state{};
    std::size_t at = 0;
    for (std::uint8_t byte : END_PAGE_SEQ) state.page_run[at++] = byte;
    for (std::uint8_t byte : START_RASTER_SEQ) state.page_run[at++] = byte;
    state.row_header = ROW_HEADER;
    state.params = LEDGER_PARAMS;
    return state;
}

}  // namespace ljledger
