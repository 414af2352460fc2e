// DOS file services on POSIX: a DOS handle is a file descriptor.

#include "tools/runtime/block_copy.h"
#include "tools/runtime/dos_error.h"
#include "tools/runtime/dos_files.h"
#include "tools/runtime/hosted/disk_space.h"
#include "tools/runtime/hosted/errno_map.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <string>

namespace rt {

namespace {

struct DiskSpace {
    bool limited = false;
    uint64_t free_bytes = 0;
};

DiskSpace& disk_space() {
    static DiskSpace space;
    return space;
}

bool is_directory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// ENOENT from open: the file is missing (2) when its directory exists, else the path is (3).
uint16_t missing_file_error(const char* path) {
    const std::string name(path);
    const std::string::size_type slash = name.find_last_of('/');
    if (slash == std::string::npos) return DOS_FILE_NOT_FOUND;
    const std::string directory = slash == 0 ? std::string("/") : name.substr(0, slash);
    return is_directory(directory) ? DOS_FILE_NOT_FOUND : DOS_PATH_NOT_FOUND;
}

// A file without any write permission bit plays the part of a file with the DOS read-only
// attribute, which DOS will not open for writing whoever asks (root included).
bool marked_read_only(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0;
}

// An existing file without any write permission bit is read-only to DOS's create
// call as well: it is not truncated.
bool existing_file_read_only(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0222) == 0;
}

bool is_regular_file(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

bool at_end_of_file(int fd) {
    struct stat info {};
    const off_t position = ::lseek(fd, 0, SEEK_CUR);
    return ::fstat(fd, &info) == 0 && position >= info.st_size;
}

int open_flags(OpenMode mode) {
    switch (mode) {
    case OpenMode::READ_ONLY: return O_RDONLY;
    case OpenMode::WRITE_ONLY: return O_WRONLY;
    case OpenMode::READ_WRITE: return O_RDWR;
    }
    return -1;
}

}  // namespace

namespace hosted {

void limit_disk_space(uint64_t free_bytes) { disk_space() = DiskSpace{true, free_bytes}; }

void unlimit_disk_space() { disk_space() = DiskSpace{}; }

}  // namespace hosted

uint16_t dos_open(const char* path, OpenMode mode, DosHandle& handle) {
    const int flags = open_flags(mode);
    if (flags < 0) return DOS_INVALID_ACCESS_CODE;
    const int fd = ::open(path, flags | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return missing_file_error(path);
        return hosted::dos_error_from_errno(error, hosted::FileCall::OPEN);
    }
    if (mode != OpenMode::READ_ONLY && marked_read_only(fd)) {
        ::close(fd);
        return DOS_ACCESS_DENIED;
    }
    if (fd > 0xFFFF) {
        ::close(fd);
        return DOS_TOO_MANY_OPEN_FILES;
    }
    handle = static_cast<DosHandle>(fd);
    return DOS_OK;
}

uint16_t dos_create(const char* path, DosHandle& handle) {
    if (existing_file_read_only(path)) return DOS_ACCESS_DENIED;
    const int fd = ::open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return DOS_PATH_NOT_FOUND;
        return hosted::dos_error_from_errno(error, hosted::FileCall::CREATE);
    }
    if (fd > 0xFFFF) {
        ::close(fd);
        return DOS_TOO_MANY_OPEN_FILES;
    }
    handle = static_cast<DosHandle>(fd);
    return DOS_OK;
}

uint16_t dos_read(DosHandle handle, uint8_t* buffer, uint16_t count, uint16_t& done) {
    done = 0;
    while (done < count) {
        const ssize_t got = ::read(handle, buffer + done, count - done);
        if (got < 0) {
            if (errno == EINTR) continue;
            return hosted::dos_error_from_errno(errno, hosted::FileCall::READ);
        }
        if (got == 0) break;
        done = static_cast<uint16_t>(done + got);
    }
    return DOS_OK;
}

uint16_t dos_write(DosHandle handle, const uint8_t* buffer, uint16_t count, uint16_t& done) {
    done = 0;
    uint16_t allowed = count;
    DiskSpace& space = disk_space();
    const bool counts_on_disk = space.limited && is_regular_file(handle);
    if (counts_on_disk && space.free_bytes < allowed) allowed = static_cast<uint16_t>(space.free_bytes);

    while (done < allowed) {
        const ssize_t put = ::write(handle, buffer + done, allowed - done);
        if (put < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            // A full disk is a short count, not an error: the caller sees fewer bytes written.
            if (error == ENOSPC || error == EDQUOT || error == EFBIG) break;
            return hosted::dos_error_from_errno(error, hosted::FileCall::WRITE);
        }
        done = static_cast<uint16_t>(done + put);
    }
    if (counts_on_disk) space.free_bytes -= done;
    return DOS_OK;
}

namespace {

// dos_copy through a buffer, for files the system cannot copy between by itself.
uint16_t copy_through_buffer(DosHandle from, DosHandle to, uint32_t count, uint32_t& copied, bool& disk_full) {
    static uint8_t buffer[61440];
    return copy_by_blocks(from, to, buffer, sizeof buffer, count, copied, disk_full);
}

}  // namespace

uint16_t dos_copy(DosHandle from, DosHandle to, uint32_t count, uint32_t& copied, bool& disk_full) {
    copied = 0;
    disk_full = false;
    uint32_t allowed = count;
    DiskSpace& space = disk_space();
    const bool counts_on_disk = space.limited && is_regular_file(to);
    if (counts_on_disk && space.free_bytes < allowed) allowed = static_cast<uint32_t>(space.free_bytes);

    uint16_t error = DOS_OK;
    while (copied < allowed) {
        const ssize_t moved = ::copy_file_range(from, nullptr, to, nullptr, allowed - copied, 0);
        if (moved > 0) {
            copied += static_cast<uint32_t>(moved);
            if (counts_on_disk) space.free_bytes -= static_cast<uint64_t>(moved);
            continue;
        }
        if (moved == 0) break;  // the input ended
        const int failure = errno;
        if (failure == EINTR) continue;
        if (failure == ENOSPC || failure == EDQUOT || failure == EFBIG) {
            disk_full = true;
            break;
        }
        if (failure == EXDEV || failure == EINVAL || failure == ENOSYS || failure == EOPNOTSUPP) {
            // dos_write keeps the disk-space account of these bytes itself.
            uint32_t rest = 0;
            error = copy_through_buffer(from, to, allowed - copied, rest, disk_full);
            copied += rest;
            break;
        }
        error = hosted::dos_error_from_errno(failure, hosted::FileCall::WRITE);
        break;
    }
    // Stopped by the disk's limit: full, unless the input ended right there anyway.
    if (error == DOS_OK && !disk_full && copied == allowed && allowed < count) disk_full = !at_end_of_file(from);
    return error;
}

uint16_t dos_seek(DosHandle handle, int32_t distance, SeekOrigin origin, uint32_t& position) {
    off_t offset = distance;
    int whence = SEEK_SET;
    switch (origin) {
    case SeekOrigin::START:
        // From the start DOS takes the distance as an unsigned 32-bit position.
        offset = static_cast<off_t>(static_cast<uint32_t>(distance));
        whence = SEEK_SET;
        break;
    case SeekOrigin::CURRENT: whence = SEEK_CUR; break;
    case SeekOrigin::END: whence = SEEK_END; break;
    }
    const off_t reached = ::lseek(handle, offset, whence);
    if (reached < 0) return hosted::dos_error_from_errno(errno, hosted::FileCall::SEEK);
    if (reached > static_cast<off_t>(UINT32_MAX)) return DOS_SEEK_ERROR;
    position = static_cast<uint32_t>(reached);
    return DOS_OK;
}

uint16_t dos_close(DosHandle handle) {
    if (::close(handle) != 0 && errno != EINTR) return hosted::dos_error_from_errno(errno, hosted::FileCall::CLOSE);
    return DOS_OK;
}

uint16_t dos_same_file(const char* first, const char* second, bool& same) {
    struct stat a {};
    struct stat b {};
    same = ::stat(first, &a) == 0 && ::stat(second, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    return DOS_OK;
}

}  // namespace rt
