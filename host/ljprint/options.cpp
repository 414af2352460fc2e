/*
 * Turns ljprint's command line into Options with getopt_long, and derives the output name used
 * when -o is not given.
 */
#include "host/ljprint/options.h"

#include <getopt.h>

#include <filesystem>

ParsedOptions parse_options(int argc, char** argv) {
    static const option LONG_OPTIONS[] = {
        {"output", required_argument, nullptr, 'o'},
        {"help", no_argument, nullptr, 'h'},
        {"emit-rows", required_argument, nullptr, 'r'},
        {nullptr, 0, nullptr, 0},
    };
    Options options;
    // optind is reset so that scanning starts over on every call, and opterr is zero so getopt
    // prints nothing; each error comes back as the returned text instead.
    optind = 1;
    opterr = 0;
    for (;;) {
        // The leading ':' makes getopt report a missing argument as ':' rather than '?', which
        // keeps it apart from an unknown option.
        const int option = getopt_long(argc, argv, ":o:h", LONG_OPTIONS, nullptr);
        if (option == -1) break;
        switch (option) {
        case 'o':
            if (*optarg == '\0') return {std::nullopt, "the output name after -o is empty"};
            options.output = optarg;
            break;
        case 'h': options.help = true; break;
        case 'r': options.emit_rows = optarg; break;
        case ':': return {std::nullopt, "option -o needs a file or device name"};
        default: return {std::nullopt, std::string("unknown option ") + argv[optind - 1]};
        }
    }
    for (int i = optind; i < argc; ++i) options.images.emplace_back(argv[i]);
    return {options, {}};
}

std::string default_output_name(const std::vector<std::string>& images) {
    if (images.empty()) return "testpage.prn";
    // Only the extension is replaced, and the directory is kept: "scans/plan.png" gives
    // "scans/plan.prn", and a name with no extension just gains ".prn".
    return std::filesystem::path(images.front()).replace_extension(".prn").string();
}
