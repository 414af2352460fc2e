// The loadable module: its one state instance and the seven entries in image order.
#include "printer/ledger_entries.h"

#include "printer/ledger_driver.h"

namespace {

// The module's data segment.
constinit ljledger::LedgerState ledger = ljledger::initial_ledger_state();

// Each entry forwards to its driver operation on the single file-scope state; init_module takes no
// state.
LedgerStatus entry_init_module() { return ljledger::init_module(); }
const PrinterParams* entry_get_device_params() { return ljledger::get_device_params(ledger); }
std::uint8_t* entry_get_row_buffer() { return ljledger::get_row_buffer(ledger); }
LedgerStatus entry_begin_output(std::uint16_t handle) { return ljledger::begin_output(ledger, handle); }
LedgerStatus entry_end_output() { return ljledger::end_output(ledger); }
LedgerStatus entry_page_break() { return ljledger::page_break(ledger); }
LedgerStatus entry_send_row() { return ljledger::send_row(ledger); }

// Listed in entry-number order, from INIT_MODULE through SEND_ROW.
constexpr LedgerEntries ENTRIES = {
    entry_init_module, entry_get_device_params, entry_get_row_buffer, entry_begin_output,
    entry_end_output,  entry_page_break,        entry_send_row,
};

}  // namespace

// Exported with C linkage and default visibility, it returns the address of the constant entry
// table.
extern "C" [[gnu::visibility("default")]] const LedgerEntries* ljledger_entries() { return &ENTRIES; }
