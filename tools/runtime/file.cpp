/*
 * Checked wrappers over the DOS file services. Each call passes its DOS error to check, which ends
 * the program through run_time_error with that number and the caller's site, so code after a check
 * only runs when the call succeeded. The exact forms turn a short count into their own run-time
 * error, and File tracks is_open alongside the handle.
 */
#include "tools/runtime/file.h"

#include "tools/runtime/dos_error.h"
#include "tools/runtime/run_time_error.h"

namespace rt {

namespace {

void check(uint16_t error, CallSite site) {
    if (error != DOS_OK) run_time_error(error, site);
}

}  // namespace

void open_file(File& file, const char* path, OpenMode mode, CallSite site) {
    check(dos_open(path, mode, file.handle), site);
    file.is_open = true;
}

void create_file(File& file, const char* path, CallSite site) {
    check(dos_create(path, file.handle), site);
    file.is_open = true;
}

uint16_t read_some(File& file, uint8_t* buffer, uint16_t count, CallSite site) {
    uint16_t done = 0;
    check(dos_read(file.handle, buffer, count, done), site);
    return done;
}

void read_exact(File& file, uint8_t* buffer, uint16_t count, CallSite site) {
    // A DOS error has already ended the program inside read_some, so only a short count gets here;
    // for example 10 bytes of 16 asked for ends with RT_DISK_READ_ERROR.
    if (read_some(file, buffer, count, site) != count) run_time_error(RT_DISK_READ_ERROR, site);
}

uint16_t write_some(File& file, const uint8_t* buffer, uint16_t count, CallSite site) {
    uint16_t done = 0;
    check(dos_write(file.handle, buffer, count, done), site);
    return done;
}

void write_all(File& file, const uint8_t* buffer, uint16_t count, CallSite site) {
    // As with reads, only a disk that took fewer bytes than asked reaches this comparison.
    if (write_some(file, buffer, count, site) != count) run_time_error(RT_DISK_WRITE_ERROR, site);
}

uint32_t copy_some(File& from, File& to, uint32_t count, bool& disk_full, CallSite site) {
    uint32_t copied = 0;
    check(dos_copy(from.handle, to.handle, count, copied, disk_full), site);
    return copied;
}

// A position above 2^31 becomes a negative int32; the START origin takes the distance back as an
// unsigned 32-bit position.
void seek_to(File& file, uint32_t position, CallSite site) {
    uint32_t reached = 0;
    check(dos_seek(file.handle, static_cast<int32_t>(position), SeekOrigin::START, reached), site);
}

uint32_t file_position(File& file, CallSite site) {
    uint32_t position = 0;
    check(dos_seek(file.handle, 0, SeekOrigin::CURRENT, position), site);
    return position;
}

// The order is needed to leave the file position unchanged: at 100 in a 5000-byte file, here is
// 100, the END seek moves to 5000 and returns it, and seek_to brings the position back to 100.
uint32_t file_size(File& file, CallSite site) {
    const uint32_t here = file_position(file, site);
    uint32_t size = 0;
    check(dos_seek(file.handle, 0, SeekOrigin::END, size), site);
    seek_to(file, here, site);
    return size;
}

void close_file(File& file, CallSite site) {
    check(dos_close(file.handle), site);
    // is_open is cleared only after the close has succeeded.
    file.is_open = false;
}

bool same_file(const char* first, const char* second, CallSite site) {
    bool same = false;
    check(dos_same_file(first, second, same), site);
    return same;
}

}  // namespace rt
