#pragma once
// The byte count of a Transfer Raster Data command: the three characters between "*b" and "W".

#include <cstdint>

namespace rastun {

constexpr uint8_t COUNT_TEXT_LENGTH = 3;

// Converts the count text to a signed 16-bit number: leading spaces, an optional "+" or "-", then
// decimal digits or "$" and hexadecimal digits (either case). Fails (returns false) on anything
// else, on nothing left after the spaces and the sign, and on characters after the number.
bool parse_count(const uint8_t (&text)[COUNT_TEXT_LENGTH], int16_t& count);

}  // namespace rastun
