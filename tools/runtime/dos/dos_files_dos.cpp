// The DOS file services, through the DOS service layer (dos/lib).

#include "dos/lib/dos_calls.h"
#include "tools/runtime/block_copy.h"
#include "tools/runtime/dos_error.h"
#include "tools/runtime/dos_files.h"

namespace rt {

namespace {

// Size of the one copy buffer below. It is static storage rather than a local, so a copy takes no
// stack for it, and every dos_copy call shares it.
constexpr uint16_t COPY_BLOCK = 4096;
// Size of each buffer that receives a canonical name; dos_same_file keeps two of them on the
// stack.
constexpr uint16_t NAME_BYTES = 128;

uint8_t copy_buffer[COPY_BLOCK];

uint16_t true_name(const char* name, char (&canonical)[NAME_BYTES]) { return dos::true_name(name, canonical).error; }

bool exists(const char* name) { return dos::file_attributes(name).error == DOS_OK; }

// The loop runs until both strings end, so a string that ends first meets the other's character
// with its '\0' and the result is false. The comparison is byte for byte.
bool same_text(const char* a, const char* b) {
    for (; *a != '\0' || *b != '\0'; ++a, ++b) {
        if (*a != *b) return false;
    }
    return true;
}

}  // namespace

uint16_t dos_open(const char* path, OpenMode mode, DosHandle& handle) {
    const dos::Answer opened = dos::open_file(path, static_cast<uint8_t>(mode));
    // The caller's handle is written only on success, so a failed open leaves it as it was.
    if (opened.error == DOS_OK) handle = opened.value;
    return opened.error;
}

uint16_t dos_create(const char* path, DosHandle& handle) {
    const dos::Answer created = dos::create_file(path);
    if (created.error == DOS_OK) handle = created.value;
    return created.error;
}

uint16_t dos_read(DosHandle handle, uint8_t* buffer, uint16_t count, uint16_t& done) {
    const dos::Answer read = dos::read_near(handle, buffer, count);
    // done is passed on even when the call fails.
    done = read.value;
    return read.error;
}

uint16_t dos_write(DosHandle handle, const uint8_t* buffer, uint16_t count, uint16_t& done) {
    const dos::Answer written = dos::write_near(handle, buffer, count);
    done = written.value;
    return written.error;
}

uint16_t dos_seek(DosHandle handle, int32_t distance, SeekOrigin origin, uint32_t& position) {
    return dos::seek(handle, distance, static_cast<uint8_t>(origin), position).error;
}

uint16_t dos_close(DosHandle handle) { return dos::close_file(handle).error; }

uint16_t dos_copy(DosHandle from, DosHandle to, uint32_t count, uint32_t& copied, bool& disk_full) {
    // Both outputs start from zero and false before copy_by_blocks fills them.
    copied = 0;
    disk_full = false;
    return copy_by_blocks(from, to, copy_buffer, COPY_BLOCK, count, copied, disk_full);
}

uint16_t dos_same_file(const char* first, const char* second, bool& same) {
    same = false;
    // A name that names no file makes the answer false, still with DOS_OK.
    if (!exists(first) || !exists(second)) return DOS_OK;
    char a[NAME_BYTES], b[NAME_BYTES];
    // A failing canonical-name lookup is also reported as different files, not as an error.
    if (true_name(first, a) != DOS_OK || true_name(second, b) != DOS_OK) return DOS_OK;
    same = same_text(a, b);
    return DOS_OK;
}

}  // namespace rt
