// Drives the module's entries in print order: begin, every row of every page, breaks, end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/ljprint/bitmap.h"
#include "printer/ledger_entries.h"

struct PrintSource {
    std::string name;
    Bitmap image;
};

struct PageProgress {
    std::uint32_t page;  // 1-based over the whole print
    std::uint32_t pages;
    const std::string* name;
    std::uint32_t across, tiles_across, down, tiles_down;
};

struct PrintOutcome {
    std::uint32_t pages_sent = 0;
    std::string error;  // empty on success
};

PrintOutcome print_sources(const LedgerEntries& entries, std::uint16_t handle, const std::vector<PrintSource>& sources,
                           const std::function<void(const PageProgress&)>& on_page);

// What a failed status means, for a user.
std::string describe_status(LedgerStatus status);
