// The three writes that frame the rows: start of a print, between pages, end of a print.
#include "printer/ledger_driver.h"
#include "printer/printer_platform.h"

namespace ljledger {

namespace {

// A character device (a printer port) must pass every byte unchanged: set raw mode, clear the
// high byte. A disk file's information is left as it is.
LedgerStatus make_device_raw(std::uint16_t handle) {
    const DosResult info = platform::get_device_info(handle);
    if (info.carry) return {info.ax, 1};
    if ((info.ax & DEVICE_IS_CHARACTER) == 0) return STATUS_OK;
    const std::uint16_t raw = static_cast<std::uint16_t>((info.ax | DEVICE_RAW_MODE) & 0x00FFu);
    const DosResult set = platform::set_device_info(handle, raw);
    if (set.carry) return {set.ax, 1};
    return STATUS_OK;
}

}  // namespace

LedgerStatus begin_output(LedgerState& state, std::uint16_t handle) {
    state.output_handle = handle;
    const LedgerStatus device = make_device_raw(handle);
    if (device.carry) return device;
    return write_to_output(state, state.page_run.data() + START_RASTER_AT, START_RASTER_SEQ.size());
}

LedgerStatus end_output(LedgerState& state) {
    return write_to_output(state, state.page_run.data(), END_PAGE_SEQ.size());
}

// END_PAGE_SEQ and START_RASTER_SEQ lie back to back: one write of 17 bytes.
LedgerStatus page_break(LedgerState& state) {
    return write_to_output(state, state.page_run.data(), static_cast<std::uint16_t>(state.page_run.size()));
}

}  // namespace ljledger
