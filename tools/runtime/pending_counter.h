#pragma once
// A counter written with write_counter and not yet drawn with its latest value: both console layers
// keep one and draw it in place when they may.

#include <cstdint>

#include "tools/runtime/call_site.h"
#include "tools/runtime/console.h"

namespace rt {

struct PendingCounter {
    bool pending = false;
    CursorPosition at{1, 1};
    int32_t value = 0;
    uint8_t width = 0;
    CallSite site{0, 0};
};

}  // namespace rt
