// The call list: a vesahost script compiled on Linux (vesahost --emit-calls) into the calls a DOS
// host replays word for word (VDHOST.EXE). Little-endian; strings carry a length byte.
//
//   file    := "VDCL" host_magic:u16 record* END
//   record  := CALL slot:u8 data_offset:u16 data_length:u16 data[data_length]
//                   word_count:u8 (kind:u8 value:u16)[word_count]
//                   output_count:u8 (kind:u8 offset:u16 name_length:u8 name)[output_count]
//            | PIXEL x:u16 y:u16            print "pixel=V" for the screen pixel
//            | EXPECT x:u16 y:u16 value:u8  stop with exit code 1 unless the pixel has that value
//            | DUMP                         write the screen to the dump file now
//            | STOPWATCH what:u8            START the emulated-time stopwatch, or STOP it and print
//                                           "stopwatch clocks=N" (8253 clocks of 1/1193182 s)
//
// A CALL places data (strings, bitmaps, zeroed output variables) in the host's block at
// data_offset, pushes the words in order (the first argument first) and far-calls the slot.
// A word of kind HOST_SEGMENT is replaced by the segment of the host's block. The outputs are
// printed after the call as name=value, separated by blanks, in the order listed.
#pragma once
#include <cstdint>

namespace call_list {

inline constexpr char MAGIC[4] = {'V', 'D', 'C', 'L'};

enum Record : std::uint8_t { END = 0, CALL = 1, PIXEL = 2, EXPECT = 3, DUMP = 4, STOPWATCH = 5 };

enum StopwatchAction : std::uint8_t { START = 0, STOP = 1 };

enum WordKind : std::uint8_t { VALUE = 0, HOST_SEGMENT = 1 };

enum OutputKind : std::uint8_t {
    BYTE_AT = 1,      // the byte at offset in the host's block, in decimal
    WORD_AT = 2,      // the word at offset, in decimal
    RESULT_BYTE = 3,  // AL, in decimal
    RESULT_WORD = 4,  // AX, in decimal
    RESULT_FAR = 5,   // DX:AX as SSSS:OOOO in upper-case hexadecimal
};

// The host's block: the DriverLink at offset 0, call data from LINK_BYTES on.
inline constexpr std::uint16_t HOST_BLOCK_PARAGRAPHS = 0x400;
inline constexpr std::uint16_t LINK_BYTES = 16;

}  // namespace call_list
