#pragma once
// Checked file operations: a DOS error ends the program with that error's number, a read that
// comes short where bytes were expected ends it with RT_DISK_READ_ERROR (100), a write that the
// disk cannot take in full with RT_DISK_WRITE_ERROR (101). Files left open at the end are closed
// by the system; what was written stays written.

#include "tools/runtime/call_site.h"
#include "tools/runtime/dos_files.h"

#include <cstdint>

namespace rt {

struct File {
    DosHandle handle = 0;
    bool is_open = false;
};

void open_file(File& file, const char* path, OpenMode mode, CallSite site = CallSite::here());
void create_file(File& file, const char* path, CallSite site = CallSite::here());
// Reads up to `count` bytes and returns how many came; fewer means the file ended.
uint16_t read_some(File& file, uint8_t* buffer, uint16_t count, CallSite site = CallSite::here());
// Reads exactly `count` bytes, or ends the program with RT_DISK_READ_ERROR.
void read_exact(File& file, uint8_t* buffer, uint16_t count, CallSite site = CallSite::here());
// Writes up to `count` bytes and returns how many the disk took; fewer means the disk is full.
uint16_t write_some(File& file, const uint8_t* buffer, uint16_t count, CallSite site = CallSite::here());
// Writes all `count` bytes, or ends the program with RT_DISK_WRITE_ERROR.
void write_all(File& file, const uint8_t* buffer, uint16_t count, CallSite site = CallSite::here());
// Copies up to `count` bytes from `from` to `to` and returns how many were copied; fewer means
// that the input ended (`disk_full` false) or that the disk is full (`disk_full` true).
uint32_t copy_some(File& from, File& to, uint32_t count, bool& disk_full, CallSite site = CallSite::here());
void seek_to(File& file, uint32_t position, CallSite site = CallSite::here());
uint32_t file_position(File& file, CallSite site = CallSite::here());
// The file's size in bytes; the file position is left where it was.
uint32_t file_size(File& file, CallSite site = CallSite::here());
void close_file(File& file, CallSite site = CallSite::here());
// Whether two names lead to the same existing file.
bool same_file(const char* first, const char* second, CallSite site = CallSite::here());

}  // namespace rt
