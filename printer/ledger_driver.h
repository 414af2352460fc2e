// The seven operations of the printer driver, on the state they are given.
#pragma once

#include <cstdint>

#include "printer/ledger_state.h"
#include "printer/ledger_status.h"

namespace ljledger {

LedgerStatus init_module();
const PrinterParams* get_device_params(const LedgerState& state);
std::uint8_t* get_row_buffer(LedgerState& state);
LedgerStatus begin_output(LedgerState& state, std::uint16_t handle);
LedgerStatus end_output(LedgerState& state);
LedgerStatus page_break(LedgerState& state);
LedgerStatus send_row(LedgerState& state);

// The shared write routine: count bytes to the output handle, with the three outcomes.
LedgerStatus write_to_output(const LedgerState& state, const std::uint8_t* bytes, std::uint16_t count);

// Paragraphs init_module keeps: the offset of the image's last byte / 16, plus 2.
inline constexpr std::uint16_t MODULE_PARAGRAPHS = (IMAGE_SIZE - 1) / 16 + 2;
static_assert(MODULE_PARAGRAPHS == 54);

}  // namespace ljledger
