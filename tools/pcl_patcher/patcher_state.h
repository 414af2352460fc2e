#pragma once
// Everything RASTUN keeps during its run, in one place.

#include "tools/pcl_patcher/output_name.h"
#include "tools/runtime/console.h"
#include "tools/runtime/file.h"

#include <cstdint>

namespace rastun {

// The analysis pass reads the input in blocks of this size and looks at it byte by byte in the
// block. (The copy pass hands whole stretches of the input to the runtime's file copy.) On DOS
// the block shares the program's one 64 KB segment with its code, data and stack.
constexpr uint16_t BLOCK_SIZE = 32768;

// The part of the input held in memory: bytes[next .. filled) are read but not yet consumed.
struct InputBlock {
    uint8_t bytes[BLOCK_SIZE];
    uint16_t filled;
    uint16_t next;
    uint32_t start;  // input position of bytes[0]
};

struct PatcherState {
    rt::File input;
    rt::File output;
    int32_t row_count;      // recognised raster rows
    int32_t last_data_end;  // input position just after the last data byte of the last inked row
    uint32_t input_size;
    rt::CursorPosition counter_position;
    OutputName output_name;
    InputBlock block;
};

// Input position of the next byte to be consumed.
inline uint32_t input_position(const PatcherState& state) { return state.block.start + state.block.next; }

}  // namespace rastun
