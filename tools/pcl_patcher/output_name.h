#pragma once
// The output file's name: the input's name part followed by ".pcl", in the current directory.

#include <cstdint>

namespace rastun {

constexpr uint8_t NAME_PART_LENGTH = 8;
constexpr char OUTPUT_EXTENSION[] = ".pcl";

// Name part, ".pcl" and the terminating NUL.
struct OutputName {
    char text[NAME_PART_LENGTH + sizeof(OUTPUT_EXTENSION)];
};

// The name part of `argument`: after the last "\", ":" or "/" (the directory part), up to the
// first "." after it, cut to 8 characters.
// Returns its length and copies it to `name` (which must hold NAME_PART_LENGTH characters).
uint8_t name_part(const char* argument, char* name);

OutputName output_name(const char* argument);

}  // namespace rastun
