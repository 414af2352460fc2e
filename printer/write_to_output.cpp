#include "printer/ledger_driver.h"
#include "printer/printer_platform.h"

namespace ljledger {

LedgerStatus write_to_output(const LedgerState& state, const std::uint8_t* bytes, std::uint16_t count) {
    if (count == 0) return STATUS_OK;
    const DosResult written = platform::write_handle(state.output_handle, bytes, count);
    if (written.carry) return {written.ax, 1};
    if (written.ax != count) {
        // AH keeps the high byte of the count DOS did write, as the DOS code leaves it.
        return {static_cast<std::uint16_t>((written.ax & 0xFF00u) | STATUS_SHORT_WRITE), 1};
    }
    return STATUS_OK;
}

}  // namespace ljledger
