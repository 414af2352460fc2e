#include "display/module/entry_table.h"

#include "display/core/block.h"
#include "display/core/draw_state.h"
#include "display/core/driver_state.h"
#include "display/core/host_interface.h"
#include "display/text/fixed_text.h"
#include "display/text/stroke_text.h"
#include "display/vector/arc.h"
#include "display/vector/bitmap.h"
#include "display/vector/bold_line.h"
#include "display/vector/dot_grid.h"
#include "display/vector/line.h"
#include "display/vector/long_curve.h"
#include "display/vector/long_trace.h"
#include "display/vector/oval.h"
#include "display/vector/pointer.h"

namespace vesadisp {

// Drawing needs what open_display sets up: the video mode, the FrameBuffer and the TransferBuffer.
// Before it, or after close_display, the TransferBuffer pointer is null and a chunk fetch would
// move 8 KB over the interrupt table at 0000:0000; a drawing call then does nothing. One test
// per call, none per pixel.
bool display_is_open() { return driver.mode.mode_set && driver.memory.memory_ready; }

namespace {

// The guard each slot runs behind (see slot_list.h).
template <Guard G, auto Operation>
struct Guarded;
template <auto Operation>
struct Guarded<Guard::ANY, Operation> {
    static constexpr auto entry = Operation;
};
template <typename... Args, void (*Operation)(Args...)>
struct Guarded<Guard::OPEN, Operation> {
    static void call(Args... args) {
        if (display_is_open()) Operation(args...);
    }
    static constexpr auto entry = &call;
};

// The crosshair's flag is kept while the display is closed; nothing is drawn.
Byte set_crosshair_while_open(Byte on) {
    if (display_is_open()) return set_crosshair(on);
    const Byte previous = driver.pointer.crosshair_on;
    driver.pointer.crosshair_on = on;
    return previous;
}

template <auto Operation>
struct Guarded<Guard::FLAG, Operation> {
    static_assert(Operation == &set_crosshair, "only the crosshair keeps a flag while the display is closed");
    static constexpr auto entry = &set_crosshair_while_open;
};

// Opening ends with the pointer hidden, the crosshair off and OR mode, which the layers above
// the core provide.
void open_display(FarOut<UWord> buffer_segment_out, UWord scale_wanted, FarOut<Byte> status_out) {
    if (!start_display(buffer_segment_out, scale_wanted, status_out)) return;
    set_crosshair(0);
    set_mode_or();
}

}  // namespace

#define VESADISP_ENTRY(number, name, result, parameters, guard, argument_bytes) Guarded<Guard::guard, &name>::entry,
const EntryTable ENTRY_TABLE = {VESADISP_SLOTS(VESADISP_ENTRY)};
#undef VESADISP_ENTRY

namespace {

template <Guard G, auto Operation>
constexpr auto unguarded() {
    if constexpr (G == Guard::OPEN) {
        return Operation;
    } else {
        return Guarded<G, Operation>::entry;
    }
}

}  // namespace

#define VESADISP_OPERATION(number, name, result, parameters, guard, argument_bytes) unguarded<Guard::guard, &name>(),
const EntryTable OPERATIONS = {VESADISP_SLOTS(VESADISP_OPERATION)};
#undef VESADISP_OPERATION

}  // namespace vesadisp
