/*
 * Keeps every character written; with echo on, also prints it to stdout, flushing per line.
 */
#include "pc/console.h"

#include <cstdio>

namespace pc {

void Console::put(char c) {
    text_.push_back(c);
    if (echo_) {
        std::fputc(static_cast<unsigned char>(c), stdout);
        if (c == '\n') std::fflush(stdout);
    }
}

}  // namespace pc
