// The module's face towards its host: seven entries in image order, reached through one table.
#pragma once

#include <cstdint>

#include "printer/ledger_status.h"
#include "printer/printer_params.h"

extern "C" {

// The handle begin_output takes is what BX carries: a DOS handle, here a POSIX descriptor.
struct LedgerEntries {
    LedgerStatus (*init_module)();                       // entry 0, image offset 0
    const PrinterParams* (*get_device_params)();         // entry 1, offset 3: ES:BX
    std::uint8_t* (*get_row_buffer)();                   // entry 2, offset 6: ES:BX
    LedgerStatus (*begin_output)(std::uint16_t handle);  // entry 3, offset 9: handle in BX
    LedgerStatus (*end_output)();                        // entry 4, offset 12
    LedgerStatus (*page_break)();                        // entry 5, offset 15
    LedgerStatus (*send_row)();                          // entry 6, offset 18
};

// The one symbol the module exports.
const LedgerEntries* ljledger_entries();
using LjledgerEntriesFn = const LedgerEntries* (*)();

}  // extern "C"

inline constexpr const char* LJLEDGER_ENTRIES_SYMBOL = "ljledger_entries";
