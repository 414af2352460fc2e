// The table of the 52 operations the host calls, slot 0 first, made from the slot list.
#pragma once
#include "display/core/arg_types.h"
#include "display/module/slot_list.h"

namespace vesadisp {

struct EntryTable {
#define VESADISP_ENTRY_MEMBER(number, name, result, parameters, guard, argument_bytes) result(*name) parameters;
    VESADISP_SLOTS(VESADISP_ENTRY_MEMBER)
#undef VESADISP_ENTRY_MEMBER
};
static_assert(sizeof(EntryTable) == ENTRY_COUNT * sizeof(void (*)()));

// The module's table (fixed data; the driver never changes it).
extern const EntryTable ENTRY_TABLE;

}  // namespace vesadisp
