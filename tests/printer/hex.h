// Bytes as spaced hex, "1B 2A 62": the notation the expectations are written in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

std::string hex(const std::uint8_t* bytes, std::size_t count);
std::string hex(const std::vector<std::uint8_t>& bytes);
