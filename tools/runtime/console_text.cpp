/*
 * Builds write_text and write_line on write_chars and new_line, passing the caller's site through.
 */
#include "tools/runtime/console.h"

namespace rt {

void write_text(const char* text, CallSite site) {
    uint16_t length = 0;
    while (text[length] != '\0') ++length;
    write_chars(text, length, site);
}

void write_line(const char* text, CallSite site) {
    write_text(text, site);
    new_line(site);
}

}  // namespace rt
