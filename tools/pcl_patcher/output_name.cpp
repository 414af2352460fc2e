/*
 * Builds the output name from the argument: name_part drops the directory and the extension, and
 * output_name appends ".pcl" and a NUL.
 */
#include "tools/pcl_patcher/output_name.h"

namespace rastun {

namespace {

bool is_directory_separator(char ch) { return ch == '\\' || ch == ':' || ch == '/'; }

}  // namespace

uint8_t name_part(const char* argument, char* name) {
    const char* start = argument;
    // The last separator wins, so "C:\DIR\FILE.PRN" leaves "FILE.PRN".
    for (const char* p = argument; *p != '\0'; ++p) {
        if (is_directory_separator(*p)) start = p + 1;
    }
    uint8_t length = 0;
    // Stops at a dot or after 8 characters, so "LONGFILENAME.PRN" gives "LONGFILE".
    while (length < NAME_PART_LENGTH && start[length] != '\0' && start[length] != '.') {
        name[length] = start[length];
        ++length;
    }
    return length;
}

OutputName output_name(const char* argument) {
    OutputName out{};
    uint8_t at = name_part(argument, out.text);
    for (const char* p = OUTPUT_EXTENSION; *p != '\0'; ++p) out.text[at++] = *p;
    out.text[at] = '\0';
    return out;
}

}  // namespace rastun
