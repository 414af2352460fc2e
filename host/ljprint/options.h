// The command line of ljprint.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Options {
    std::string output;               // empty: named after the first image
    std::vector<std::string> images;  // none: the test page
    std::string emit_rows;            // also write the print as a row list for LJHOST.EXE
    bool help = false;
};

struct ParsedOptions {
    std::optional<Options> options;
    std::string error;
};

ParsedOptions parse_options(int argc, char** argv);

// FILE.png -> FILE.prn beside it; no image -> testpage.prn.
std::string default_output_name(const std::vector<std::string>& images);

inline constexpr const char* USAGE =
    "usage: ljprint [-o OUT] [IMAGE...]\n"
    "Prints monochrome images (PBM P1/P4 or PNG) as 300 dpi ledger pages in PCL through the\n"
    "ljledger printer driver module. Without an image it prints a test page.\n"
    "  -o, --output OUT  file or device to print to (default: the first image's name with\n"
    "                    the extension .prn, or testpage.prn)\n"
    "  --emit-rows FILE  also write the print's calls and rows for the DOS host LJHOST.EXE\n"
    "  -h, --help        show this help\n";
