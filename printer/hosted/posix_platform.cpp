// The printer driver's DOS services on a POSIX system: a handle is a file descriptor.
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "common/hosted/errno_map.h"
#include "printer/printer_platform.h"

namespace ljledger::platform {

namespace {

constexpr DosResult ok(std::uint16_t ax) { return {ax, false}; }
constexpr DosResult dos_error(std::uint16_t code) { return {code, true}; }

using dos_error::hosted::dos_error_from_errno;
using dos_error::hosted::FileCall;

// A terminal is raw when the kernel does not post-process output (no LF -> CR LF and the like).
bool terminal_is_raw(int fd) {
    termios modes{};
    if (tcgetattr(fd, &modes) != 0) return true;
    return (modes.c_oflag & OPOST) == 0;
}

}  // namespace

void print_dollar_text(const char* text) {
    const char* end = std::strchr(text, '$');
    std::size_t length = end ? static_cast<std::size_t>(end - text) : std::strlen(text);
    while (length > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, text, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // DOS function 09h reports nothing either
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

// The loader mapped the module with exactly the pages it needs; there is nothing to give back.
DosResult resize_module_block(std::uint16_t) { return ok(0); }

// Bit 7 for a character device, bit 5 when bytes reach it unchanged. A disk file reads as
// drive 0 with nothing else set.
DosResult get_device_info(std::uint16_t handle) {
    struct stat status {};
    if (fstat(handle, &status) != 0) return dos_error(dos_error_from_errno(errno, FileCall::DEVICE_INFO));
    if (!S_ISCHR(status.st_mode)) return ok(0);
    std::uint16_t info = DEVICE_IS_CHARACTER;
    if (!isatty(handle) || terminal_is_raw(handle)) info |= DEVICE_RAW_MODE;
    return ok(info);
}

// Raw mode on a terminal turns output post-processing off. Other devices pass bytes unchanged
// anyway, and a disk file keeps no such setting.
DosResult set_device_info(std::uint16_t handle, std::uint16_t info) {
    struct stat status {};
    if (fstat(handle, &status) != 0) return dos_error(dos_error_from_errno(errno, FileCall::DEVICE_INFO));
    if (!S_ISCHR(status.st_mode) || !isatty(handle)) return ok(info);
    termios modes{};
    if (tcgetattr(handle, &modes) != 0) return dos_error(dos_error_from_errno(errno, FileCall::DEVICE_INFO));
    if (info & DEVICE_RAW_MODE) {
        modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    } else {
        modes.c_oflag |= OPOST;
    }
    if (tcsetattr(handle, TCSADRAIN, &modes) != 0) {
        return dos_error(dos_error_from_errno(errno, FileCall::DEVICE_INFO));
    }
    return ok(info);
}

// Like DOS, a full disk is not an error but a short count; an error after some bytes went out
// reports those bytes.
DosResult write_handle(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
    std::uint16_t done = 0;
    while (done < count) {
        const ssize_t written = ::write(handle, bytes + done, count - done);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) {
            if (done > 0 || errno == ENOSPC || errno == EFBIG) return ok(done);
            return dos_error(dos_error_from_errno(errno, FileCall::WRITE));
        }
        if (written == 0) break;
        done = static_cast<std::uint16_t>(done + written);
    }
    return ok(done);
}

}  // namespace ljledger::platform
