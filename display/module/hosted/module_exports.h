// What a loaded display module exports to its host (hosted form of the DOS binding).
#pragma once
#include <cstdint>

#include "pc/port.h"

namespace vesadisp {
struct EntryTable;
}

extern "C" {
// Hands the module the virtual PC it runs in, with its load segment, and puts the module's data
// in the state of a freshly loaded image. Called first.
void vesadisp_attach(const PcPort* port);
// init_driver with the far address (segment << 16 | offset) of the host's DriverLink.
std::uint16_t vesadisp_init_driver(std::uint32_t link);
// The table of 52 operations whose far address init_driver writes into the link.
const vesadisp::EntryTable* vesadisp_entry_table();
// The module's build constants: width, height, scale span, then the version text.
const void* vesadisp_build_constants();

// Where the FrameBuffer copy is, so that a host can compare it with the screen: in the XMS block,
// except for the chunks the TransferBuffer holds, which may be newer there.
inline constexpr std::uint16_t VESADISP_MAX_SLOTS = 32;
inline constexpr std::uint16_t VESADISP_NO_CHUNK = 0xFFFF;
struct VesadispFrameView {
    std::uint16_t frame_handle;      // XMS handle, 0 when none
    std::uint16_t transfer_segment;  // TransferBuffer, 0 when none
    std::uint16_t chunk_bytes;       // chunk c of the copy is held at buffer offset c * chunk_bytes % 65536
    std::uint16_t slot_count;        // 65536 / chunk_bytes
    std::uint16_t slot_chunk[VESADISP_MAX_SLOTS];  // the chunk each slot holds, VESADISP_NO_CHUNK when none
};
void vesadisp_frame_view(VesadispFrameView* view);
}

// Names to look the exports up by.
inline constexpr const char* VESADISP_ATTACH = "vesadisp_attach";
inline constexpr const char* VESADISP_INIT_DRIVER = "vesadisp_init_driver";
inline constexpr const char* VESADISP_ENTRY_TABLE = "vesadisp_entry_table";
inline constexpr const char* VESADISP_BUILD_CONSTANTS = "vesadisp_build_constants";
inline constexpr const char* VESADISP_FRAME_VIEW = "vesadisp_frame_view";
