// The driver on the POSIX platform: real files, a full device, a terminal, the console.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "printer/ledger_driver.h"
#include "printer/printer_platform.h"
#include "tests/printer/hex.h"
#include "tests/printer/temp_file.h"

using namespace ljledger;

namespace {

// Narrows a POSIX descriptor to the 16-bit handle that the driver's DOS-style calls take. Small
// descriptors keep their value.
std::uint16_t handle_of(int fd) { return static_cast<std::uint16_t>(fd); }

TEST(PosixOutput, TwoPagesReachADiskFileByteForByte) {
    TempFile file;
    LedgerState state = initial_ledger_state();
    // begin_output writes 12 bytes, ESC*t300R (7) and ESC*r0A (5), which open the first page.
    ASSERT_EQ(begin_output(state, handle_of(file.fd())).carry, 0);
    // With byte 1 set, the row goes out as ESC*b002W plus two bytes, 00 81. The expected hex shows
    // that a row is sent up to its last non-zero byte.
    state.row_buffer[1] = 0x81;
    ASSERT_EQ(send_row(state).carry, 0);
    ASSERT_EQ(page_break(state).carry, 0);
    // An all-zero row is still sent as one byte (ESC*b001W 00), never as an empty row.
    state.row_buffer[1] = 0;
    ASSERT_EQ(send_row(state).carry, 0);
    ASSERT_EQ(end_output(state).carry, 0);
    // page_break writes ESC*rB and a form feed, then the same 12-byte start for page 2. end_output
    // closes with ESC*rB and a form feed.
    EXPECT_EQ(hex(file.bytes()),
              "1B 2A 74 33 30 30 52 1B 2A 72 30 41 1B 2A 62 30 30 32 57 00 81 "
              "1B 2A 72 42 0C 1B 2A 74 33 30 30 52 1B 2A 72 30 41 1B 2A 62 30 30 31 57 00 "
              "1B 2A 72 42 0C");
}

TEST(PosixOutput, ADiskFileReadsAsAFileAndIsNotTouched) {
    TempFile file;
    const DosResult info = platform::get_device_info(handle_of(file.fd()));
    EXPECT_FALSE(info.carry);
    EXPECT_EQ(info.ax & DEVICE_IS_CHARACTER, 0);
    const int flags_before = fcntl(file.fd(), F_GETFL);
    LedgerState state = initial_ledger_state();
    EXPECT_EQ(begin_output(state, handle_of(file.fd())).carry, 0);
    // On a disk file, begin_output must leave the descriptor's status flags unchanged. Only
    // terminals get their modes changed.
    EXPECT_EQ(fcntl(file.fd(), F_GETFL), flags_before);
    // Only the 12 page-start bytes are written. No row has been sent yet.
    EXPECT_EQ(file.bytes().size(), 12u);
}

// /dev/full refuses every byte with ENOSPC: DOS reports a full disk as a short count.
TEST(PosixOutput, AFullDeviceGivesShortWriteOnEveryEntry) {
    const int fd = open("/dev/full", O_WRONLY);
    if (fd < 0) GTEST_SKIP() << "/dev/full is not available";
    LedgerState state = initial_ledger_state();
    // A non-zero byte gives send_row something to write, so its failure comes from the device and
    // not from an empty row.
    state.row_buffer[0] = 1;
    // All four calls run on the same state even after earlier ones fail. Each must report carry 1
    // with AL equal to STATUS_SHORT_WRITE.
    const LedgerStatus results[] = {begin_output(state, handle_of(fd)), send_row(state), page_break(state),
                                    end_output(state)};
    close(fd);
    for (const LedgerStatus& status : results) {
        EXPECT_EQ(status.carry, 1);
        EXPECT_EQ(status_al(status), STATUS_SHORT_WRITE);
    }
}

TEST(PosixOutput, AClosedHandleGivesInvalidHandle) {
    int fd;
    {
        TempFile file;
        // The duplicate outlives the TempFile. Closing it below leaves a descriptor number that no
        // longer refers to an open file.
        fd = dup(file.fd());
    }
    close(fd);
    LedgerState state = initial_ledger_state();
    LedgerStatus status = begin_output(state, handle_of(fd));
    EXPECT_EQ(status.carry, 1);
    // A closed handle must give 6 in AX from begin_output. end_output must give the same, because
    // the state keeps the closed handle.
    EXPECT_EQ(status.ax, 6);
    status = end_output(state);
    EXPECT_EQ(status.carry, 1);
    EXPECT_EQ(status.ax, 6);
}

// A terminal normally turns LF into CR LF; in raw mode every byte must pass unchanged.
TEST(PosixOutput, BeginOutputTurnsOffTerminalPostProcessing) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        if (master >= 0) close(master);
        GTEST_SKIP() << "no pseudo terminal available";
    }
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    termios modes{};
    ASSERT_EQ(tcgetattr(terminal, &modes), 0);
    // OPOST and ONLCR are forced on, so bytes would be altered unless begin_output clears OPOST.
    modes.c_oflag |= OPOST | ONLCR;
    ASSERT_EQ(tcsetattr(terminal, TCSANOW, &modes), 0);

    const DosResult cooked = platform::get_device_info(handle_of(terminal));
    // Before begin_output, the terminal reads as a character device without the raw-mode bit.
    EXPECT_EQ(cooked.ax & (DEVICE_IS_CHARACTER | DEVICE_RAW_MODE), DEVICE_IS_CHARACTER);

    LedgerState state = initial_ledger_state();
    // The row holds LF, CR, LF, which are exactly the bytes that ONLCR would rewrite.
    state.row_buffer[0] = 0x0A;
    state.row_buffer[1] = 0x0D;
    state.row_buffer[2] = 0x0A;
    ASSERT_EQ(begin_output(state, handle_of(terminal)).carry, 0);
    ASSERT_EQ(send_row(state).carry, 0);

    ASSERT_EQ(tcgetattr(terminal, &modes), 0);
    EXPECT_EQ(modes.c_oflag & OPOST, 0u);
    // After begin_output, get_device_info also reports raw mode.
    EXPECT_EQ(platform::get_device_info(handle_of(terminal)).ax & DEVICE_RAW_MODE, DEVICE_RAW_MODE);

    // 12 page-start bytes, 7 for ESC*b003W and the 3 row bytes.
    const std::size_t expected = 12 + 7 + 3;
    std::vector<std::uint8_t> seen(expected);
    std::size_t got = 0;
    // A pseudo terminal may return the bytes in several pieces, so the read repeats until all have
    // arrived.
    while (got < expected) {
        const ssize_t n = read(master, seen.data() + got, expected - got);
        ASSERT_GT(n, 0);
        got += static_cast<std::size_t>(n);
    }
    EXPECT_EQ(hex(seen), "1B 2A 74 33 30 30 52 1B 2A 72 30 41 1B 2A 62 30 30 33 57 0A 0D 0A");
    close(terminal);
    close(master);
}

TEST(PosixOutput, InitModuleShowsItsTwoLinesOnStandardOutput) {
    TempFile capture;
    // Flushing first keeps earlier buffered output out of the captured file.
    fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    dup2(capture.fd(), STDOUT_FILENO);
    const LedgerStatus status = init_module();
    // Standard output is restored before any check, so test messages reach the real console.
    dup2(saved, STDOUT_FILENO);
    close(saved);
    EXPECT_EQ(status.carry, 0);
    const std::vector<std::uint8_t> text = capture.bytes();
    // The first line ends in CR LF. The second line has no line end.
    EXPECT_EQ(std::string(text.begin(), text.end()),
              "HP LASER 2000 (300 dpi) (Ledger Paper) Printer Driver  V4.20\r\n"
              "Licensed for use with the Tarvo 386 CAD program only");
}

}  // namespace
