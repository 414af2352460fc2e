// All state of a loaded driver, in one place: one display per loaded module.
#pragma once
#include <array>
#include <cstdint>

#include "display/platform/far_ptr.h"

namespace vesadisp {

// The conventional-memory blocks kept for the host.
struct HostBlocks {
    FarPtr host_buffer;  // HostBuffer, 16 KB, null when not allocated
    FarPtr scale_table;  // ScaleTable, 64 KB, null when not allocated
};

struct ModeState {
    bool mode_set;  // the driver's mode is set and the old one must be restored
    std::uint16_t saved_mode;
};

// The card's read and write windows as the pixel layer uses them.
struct VideoWindow {
    std::uint8_t read_window;  // 0 = window A, 1 = window B
    std::uint16_t read_segment;
    std::uint16_t read_bank;  // NO_BANK when none set yet
    std::uint8_t write_window;
    std::uint16_t write_segment;
    std::uint16_t write_bank;
    bool windows_distinct;     // read and write use different windows
    std::uint16_t gran_shift;  // bank b is window position b << gran_shift
    std::uint16_t bytes_per_line;
    FarPtr window_function;  // null: positions through VBE function 4F05h
};
inline constexpr std::uint16_t NO_BANK = 0xFFFF;

// The FrameBuffer in extended memory and the TransferBuffer that caches it.
struct MemoryState {
    bool xms_found;
    bool memory_ready;
    FarPtr xms_entry;
    std::uint16_t frame_handle;  // 0 when there is no FrameBuffer block
    FarPtr transfer_buffer;      // null when there is no TransferBuffer
};

// The TransferBuffer holds chunks of the FrameBuffer: chunk c (bytes c * CHUNK_BYTES on) in slot
// c % CACHE_SLOTS, so that every byte of the copy sits at its address modulo 64 KB in the buffer.
inline constexpr std::uint16_t CHUNK_SHIFT = 13;
inline constexpr std::uint16_t CHUNK_BYTES = 1u << CHUNK_SHIFT;
inline constexpr std::uint16_t CACHE_SLOTS = 0x10000ul / CHUNK_BYTES;
// A slot's tag: the chunk it holds times 2, plus SLOT_DIRTY once written since it was fetched.
inline constexpr std::uint16_t SLOT_DIRTY = 1;
inline constexpr std::uint16_t EMPTY_SLOT = 0xFFFE;  // no chunk has that number

// Copy bytes first to before end that the walk in progress stores, every one of them: a chunk
// wholly inside is not fetched before it is written. end = 0: none.
struct CopyRange {
    std::uint32_t first, end;
};

struct PixelState {
    std::array<std::uint16_t, CACHE_SLOTS> slot_tags;
    CopyRange overwritten;
    // The chunks of the copy the line in progress goes through, first to last (first above last:
    // no line): a fetch for the line brings the ones beside it along.
    std::uint16_t line_first_chunk, line_last_chunk;
    std::int16_t clip_x_low, clip_x_high, clip_y_low, clip_y_high;  // screen clip rectangle
};

struct SavedState {
    std::uint8_t colour;
    std::uint16_t scale;
    std::int16_t pos_x, pos_y;
    std::int16_t win_x_low, win_y_low, win_x_high, win_y_high;
    std::int16_t screen_off_x, screen_off_y;
};
inline constexpr std::int16_t STATE_STACK_DEPTH = 8;

inline constexpr std::uint8_t WRITE_OR = 2;
inline constexpr std::uint8_t WRITE_XOR = 3;

struct DrawState {
    std::uint8_t colour;
    std::uint8_t pixel_value;
    std::uint8_t write_mode;  // WRITE_OR; any other value writes by exclusive-or
    std::array<std::uint8_t, 16> colour_map;
    bool literal_text;
    bool symbol_next;
    std::uint16_t scale;
    std::int16_t win_x_low, win_y_low, win_x_high, win_y_high;
    std::int16_t screen_off_x, screen_off_y;
    std::int16_t pos_x, pos_y;
    std::uint16_t line_style;
    std::int32_t long_x_low, long_y_low, long_x_high, long_y_high;
    std::uint32_t long_scale;
    std::uint32_t long_half_scale;
    std::int16_t state_depth;
    std::array<SavedState, STATE_STACK_DEPTH> state_stack;
};

// The one rectangle kept aside by save_block.
struct SavedBlock {
    std::uint16_t top, left, bottom, right;
    bool valid;
};

// The pointer's saved background holds at most the whole image, 8 x 15 bytes.
inline constexpr std::uint16_t POINTER_WIDTH = 8;
inline constexpr std::uint16_t POINTER_HEIGHT = 15;
inline constexpr std::int16_t NO_POINTER = -1;

struct PointerState {
    std::uint8_t crosshair_on;          // set_cursor also draws the crosshair; the host's byte as given
    std::uint8_t crosshair_shown;       // the show argument of the last set_cursor
    std::int16_t pointer_x, pointer_y;  // world position last shown, NO_POINTER once taken away
    std::uint16_t under_w, under_h;     // size of the saved background, 0 x 0 when none
    std::array<std::uint8_t, POINTER_WIDTH * POINTER_HEIGHT> under_save;  // FrameBuffer bytes, row after row
};

// The part of the screen that lines plot into while a shape is drawn band by band: pixels from
// `first` to before `end` in raster order (y * SCREEN_WIDTH + x). end = 0: the whole screen.
struct RasterBand {
    std::uint32_t first, end;
};

// The box of the lines a run of stroke text draws, gathered (while `on`) instead of drawing them.
struct StrokeBox {
    bool on;
    std::int16_t x_low, y_low, x_high, y_high;
};

struct Driver {
    HostBlocks blocks;
    ModeState mode;
    VideoWindow video;
    MemoryState memory;
    PixelState pixels;
    DrawState draw;
    SavedBlock saved_block;
    PointerState pointer;
    RasterBand band;
    StrokeBox stroke_box;
};

// The module's data. Not cleared by the driver: only what the operations set has a meaning.
extern Driver driver;

}  // namespace vesadisp
