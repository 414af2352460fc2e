// A DOS double for the printer driver: records every call and answers as told.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "printer/printer_platform.h"
#include "tests/printer/hex.h"

struct FakeDos {
    // Answers.
    std::optional<std::uint16_t> resize_error;
    std::uint16_t device_info = 0;  // a disk file on drive A
    std::optional<std::uint16_t> get_info_error;
    std::optional<std::uint16_t> set_info_error;
    std::optional<std::uint16_t> write_error;
    std::size_t disk_space = SIZE_MAX;  // bytes left before writes come up short

    // Records.
    std::string console;
    std::vector<std::uint16_t> resizes;
    std::vector<std::uint16_t> info_queries;                         // handles
    std::vector<std::pair<std::uint16_t, std::uint16_t>> info_sets;  // handle, word
    std::vector<std::uint16_t> write_handles;
    std::vector<std::size_t> write_sizes;           // count each write call asked for
    std::vector<std::vector<std::uint8_t>> writes;  // what each write call got onto the disk

    std::vector<std::uint8_t> output() const;  // every byte that reached the disk
};

// The one instance the linked platform functions use; tests reset it in SetUp.
extern FakeDos fake_dos;
