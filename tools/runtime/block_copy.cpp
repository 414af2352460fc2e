/*
 * Copies through the caller's buffer, at most buffer_size bytes per read and write, resuming from
 * copied.
 */
#include "tools/runtime/block_copy.h"

#include "tools/runtime/dos_error.h"

namespace rt {

uint16_t copy_by_blocks(DosHandle from, DosHandle to, uint8_t* buffer, uint16_t buffer_size, uint32_t count,
                        uint32_t& copied, bool& disk_full) {
    while (copied < count) {
        const uint32_t left = count - copied;
        // For example, 70000 left with a 32768-byte buffer asks for 32768, and 4464 left asks for
        // 4464.
        const uint16_t want = left < buffer_size ? static_cast<uint16_t>(left) : buffer_size;
        uint16_t got = 0;
        if (const uint16_t error = dos_read(from, buffer, want, got); error != DOS_OK) return error;
        uint16_t put = 0;
        if (const uint16_t error = dos_write(to, buffer, got, put); error != DOS_OK) return error;
        copied += put;
        // A short write means a full disk, reported through disk_full along with DOS_OK.
        if (put < got) {
            disk_full = true;
            return DOS_OK;
        }
        // A short read means the input ended; copied then stays below count.
        if (got < want) return DOS_OK;
    }
    return DOS_OK;
}

}  // namespace rt
