/*
 * Starts the module by printing the banner and notice, then shrinking its memory block to
 * MODULE_PARAGRAPHS. The two getters return pointers into the state they are given.
 */
#include "printer/ledger_driver.h"
#include "printer/printer_platform.h"

namespace ljledger {

LedgerStatus init_module() {
    platform::print_dollar_text(BANNER.data());
    platform::print_dollar_text(NOTICE.data());
    const DosResult resized = platform::resize_module_block(MODULE_PARAGRAPHS);
    // A failed resize returns the DOS error code in AX with carry set.
    if (resized.carry) return {resized.ax, 1};
    return STATUS_OK;
}

const PrinterParams* get_device_params(const LedgerState& state) { return &state.params; }

std::uint8_t* get_row_buffer(LedgerState& state) { return state.row_buffer.data(); }

}  // namespace ljledger
