/*
 * Holds every text LAYMERGE writes and both output file names as constants. run_laymerge writes
 * the title and the credit parts first, changing colours between the parts. It then writes either
 * the usage lines, when fewer than four files are named, or a refusal message, or one "*" per read
 * cycle. output_name picks one of the two file names from print_mode.
 */
#pragma once
// Everything LAYMERGE writes on the screen, in one place.

namespace laymerge {

inline constexpr const char* TITLE_TEXT = "Convert 4 monochrome BMP files to color assemble drawing. ";

// The two credit lines: "Produced by " MAKER DATE_PLACE, then "Homepage : " ADDRESSES.
inline constexpr const char* PRODUCED_BY_TEXT = "Produced by ";
// Written in yellow on red, then the colours are reset.
inline constexpr const char* MAKER_TEXT = "Layerworks Software";
inline constexpr const char* DATE_PLACE_TEXT = " 12.03.1999, Espoo";
inline constexpr const char* HOMEPAGE_TEXT = "Homepage : ";
// Written in light green.
inline constexpr const char* ADDRESSES_TEXT = "http://layerworks.example/ ftp://ftp.layerworks.example/";

// The usage names /p, but parse_arguments treats any fifth argument as print mode. The last line
// prompts for the key that show_usage waits for.
inline constexpr const char* USAGE_LINES[] = {
    "Use like as LAYMERGE <SOL.BMP> <CMP.BMP> <SIL.BMP> <DRI.bmp> [/p]",
    "Must be 4 monochrome uncompressed BMP input files with the same size",
    "With optional switch /p output palette is optimized for printing,",
    "output file name is 3C_PRN.BMP",
    "Default, without switch, colors optimized for display,",
    "and output file name is 3C_MON.BMP",
    "Only for especially usage, not compatible with all BMP formats, no warranty.",
    "Press any key...",
};

inline constexpr const char* NOT_BMP_TEXT = "File is not a BMP file. Press any key...";
// Written in light red, followed by SIZE_ERROR_KEY_TEXT.
inline constexpr const char* DIFFERENT_SIZE_TEXT = "!!! Error !!! Input files has different size !!!";
inline constexpr const char* OUTPUT_IS_INPUT_TEXT =
    "!!! Error !!! The output file would overwrite an input file; rename that input or run elsewhere !!!";
inline constexpr const char* SIZE_ERROR_KEY_TEXT = "Press any key.";
inline constexpr const char* CYCLE_DONE_TEXT = "*";

inline constexpr const char* DISPLAY_OUTPUT_NAME = "3c_mon.bmp";
inline constexpr const char* PRINT_OUTPUT_NAME = "3c_prn.bmp";

}  // namespace laymerge
