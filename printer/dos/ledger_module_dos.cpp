// The printer module's DOS form: its one state instance, and the seven entries as module_entry.S
// hands them over (entry number, BX) with their results as registers.
#include <cstdint>

#include "dos/lib/real_mode_call.h"
#include "printer/ledger_driver.h"
#include "printer/ledger_entries.h"

extern "C" {
// EDX:EAX: bit 16 of EAX is the carry flag, AX below it; EDX holds ES above BX.
__attribute__((regparm(2))) std::uint64_t printer_dispatch(std::uint32_t entry, std::uint32_t bx);
}

namespace {

// The module's data, in the image as the host loads it.
constinit ljledger::LedgerState ledger = ljledger::initial_ledger_state();

enum Entry : std::uint32_t {
    INIT_MODULE,
    GET_DEVICE_PARAMS,
    GET_ROW_BUFFER,
    BEGIN_OUTPUT,
    END_OUTPUT,
    PAGE_BREAK,
    SEND_ROW,
};

std::uint64_t status(LedgerStatus s) { return (s.carry != 0 ? 0x10000u : 0u) | s.ax; }

// ES:BX for a place in the module's segment.
std::uint64_t far_result(const void* p) {
    const std::uint32_t es_bx = (static_cast<std::uint32_t>(dos::own_segment()) << 16) |
                                static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(p));
    return static_cast<std::uint64_t>(es_bx) << 32;
}

}  // namespace

std::uint64_t printer_dispatch(std::uint32_t entry, std::uint32_t bx) {
    switch (entry) {
    case INIT_MODULE: return status(ljledger::init_module());
    case GET_DEVICE_PARAMS: return far_result(ljledger::get_device_params(ledger));
    case GET_ROW_BUFFER: return far_result(ljledger::get_row_buffer(ledger));
    case BEGIN_OUTPUT: return status(ljledger::begin_output(ledger, static_cast<std::uint16_t>(bx)));
    case END_OUTPUT: return status(ljledger::end_output(ledger));
    case PAGE_BREAK: return status(ljledger::page_break(ledger));
    default: return status(ljledger::send_row(ledger));
    }
}
