// Where memory was written: the range of bytes of video memory, of each extended memory block and
// of conventional memory that writes reached since the record was last taken. A check after each call of a driver then
// looks at those bytes only, and a machine going back to a snapshot copies only them back.
#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

namespace pc {

// From the lowest to past the highest byte written; empty when nothing was.
struct ByteSpan {
    std::uint32_t first = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t end = 0;

    bool empty() const { return first >= end; }
    void add(std::uint32_t start, std::uint32_t count) {
        if (count == 0) return;
        first = std::min(first, start);
        end = std::max(end, start + count);
    }
    void add(const ByteSpan& other) {
        if (!other.empty()) add(other.first, other.end - other.first);
    }
};

struct WrittenSpans {
    ByteSpan video;                         // video memory, by address (mode sets included)
    std::map<std::uint16_t, ByteSpan> xms;  // extended memory blocks, by handle
    ByteSpan conventional;                  // real-mode memory below the windows, by linear address

    void add(const WrittenSpans& other) {
        video.add(other.video);
        conventional.add(other.conventional);
        for (const auto& [handle, span] : other.xms) xms[handle].add(span);
    }
};

}  // namespace pc
