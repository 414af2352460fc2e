// The console and conventional-memory services that setup and the host interface share: printing
// a message and placing a block at the top of conventional memory.
#pragma once
#include <cstdint>

#include "display/platform/far_ptr.h"

namespace vesadisp {

// Writes the text before its NUL to the console, one character at a time.
void print_text(const char* text);
// How a setup step fails: prints its message and answers false.
bool fail_with(const char* message);

// Allocates a block at the top of the largest free block of conventional memory and stores its
// far pointer in `where`. Returns 0, or DOS's error code with `where` unchanged.
std::uint8_t alloc_high(std::uint16_t paragraphs, FarPtr& where);

}  // namespace vesadisp
