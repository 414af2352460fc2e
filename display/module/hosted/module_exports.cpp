/*
 * Gives a host that loads the module its C entry points. vesadisp_attach binds the virtual PC and
 * resets the driver's data, so it must run before the others, which read that state.
 * vesadisp_init_driver passes in the link address, and the rest hand out fixed tables or a
 * snapshot of where the FrameBuffer copy lives.
 */
#include "display/module/hosted/module_exports.h"

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "display/core/host_interface.h"
#include "display/module/entry_table.h"
#include "display/platform/hosted/attach.h"

#define VESADISP_EXPORT __attribute__((visibility("default")))

extern "C" {

VESADISP_EXPORT void vesadisp_attach(const PcPort* port) {
    vesadisp::platform::attach(*port);
    vesadisp::driver = vesadisp::Driver{};
}

VESADISP_EXPORT std::uint16_t vesadisp_init_driver(std::uint32_t link) {
    // The link packs the segment into the high word and the offset into the low word, while FarPtr
    // takes the offset first: 0x12340010 gives segment 0x1234, offset 0x0010.
    const vesadisp::FarPtr ptr{static_cast<std::uint16_t>(link & 0xFFFFu), static_cast<std::uint16_t>(link >> 16)};
    return vesadisp::init_driver(vesadisp::FarLink{ptr});
}

VESADISP_EXPORT const vesadisp::EntryTable* vesadisp_entry_table() { return &vesadisp::ENTRY_TABLE; }

VESADISP_EXPORT const void* vesadisp_build_constants() { return &vesadisp::THIS_BUILD; }

VESADISP_EXPORT void vesadisp_frame_view(VesadispFrameView* view) {
    view->frame_handle = vesadisp::driver.memory.frame_handle;
    view->transfer_segment = vesadisp::driver.memory.transfer_buffer.segment;
    view->chunk_bytes = vesadisp::CHUNK_BYTES;
    view->slot_count = vesadisp::CACHE_SLOTS;
    static_assert(vesadisp::CACHE_SLOTS <= VESADISP_MAX_SLOTS);
    for (std::uint16_t slot = 0; slot < VESADISP_MAX_SLOTS; ++slot) {
        const std::uint16_t tag =
            slot < vesadisp::CACHE_SLOTS ? vesadisp::driver.pixels.slot_tags[slot] : vesadisp::EMPTY_SLOT;
        // The chunk is the tag shifted right by one, so tag 6 or 7 gives chunk 3. Slots past
        // CACHE_SLOTS read as empty.
        view->slot_chunk[slot] = tag == vesadisp::EMPTY_SLOT ? VESADISP_NO_CHUNK : static_cast<std::uint16_t>(tag >> 1);
    }
}
}
