#pragma once
// Where a program called into the runtime: the SSSS:OOOO of a run-time error report.

#include <cstdint>

namespace rt {

// A call site as a pair of 16-bit words. The segment word names the source file (a hash of its
// base name, so it does not depend on the build directory) and the offset word is the line of the
// call. Both are fixed when the program is built and stay the same from run to run.
//
// Every runtime operation that can fail takes a CallSite as its last parameter with the default
// CallSite::here(), which the compiler fills in with the caller's file and line.
struct CallSite {
    uint16_t segment;
    uint16_t offset;

    static constexpr CallSite here(const char* file = __builtin_FILE(), uint32_t line = __builtin_LINE()) {
        return CallSite{unit_code(file), static_cast<uint16_t>(line & 0xFFFFu)};
    }

    // FNV-1a of the file's base name, folded to 16 bits.
    static constexpr uint16_t unit_code(const char* path) {
        const char* name = path;
        for (const char* p = path; *p != '\0'; ++p) {
            if (*p == '/' || *p == '\\') name = p + 1;
        }
        uint32_t hash = 2166136261u;
        for (const char* p = name; *p != '\0'; ++p) {
            hash ^= static_cast<uint8_t>(*p);
            hash *= 16777619u;
        }
        return static_cast<uint16_t>((hash >> 16) ^ (hash & 0xFFFFu));
    }
};

constexpr bool operator==(CallSite a, CallSite b) { return a.segment == b.segment && a.offset == b.offset; }

}  // namespace rt
