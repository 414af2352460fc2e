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

// The same operations without the test of the OPEN slots, and that test: for a dispatcher that
// makes it once for every slot instead of through a wrapper per operation (the DOS form, whose
// segment has no room for 30 wrappers).
extern const EntryTable OPERATIONS;
bool display_is_open();

}  // namespace vesadisp
