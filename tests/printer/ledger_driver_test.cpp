// The driver's logic against a DOS double: output bytes, write calls, status and device info.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <utility>

#include "printer/ledger_driver.h"
#include "tests/printer/fake_dos.h"

using namespace ljledger;

namespace {

// page_run holds END_HEX then START_HEX, 5 + 12 = 17 bytes, which is why a page break is one
// 17-byte write.
constexpr const char* START_HEX = "1B 2A 74 33 30 30 52 1B 2A 72 30 41";
constexpr const char* END_HEX = "1B 2A 72 42 0C";
constexpr std::uint16_t HANDLE = 5;

class LedgerDriver : public ::testing::Test {
protected:
    // fake_dos is global, so each test starts from a fresh copy. The looping tests call SetUp
    // again between cases and rebuild state themselves, because SetUp leaves state alone.
    void SetUp() override { fake_dos = FakeDos{}; }

    // Bytes sent from the start of the row buffer; the rest of it stays zero.
    void fill_row(std::initializer_list<std::pair<int, std::uint8_t>> bytes) {
        // Only the listed bytes change and earlier values stay, which is why the two-page test
        // writes {0, 0} to clear byte 0.
        for (auto [index, value] : bytes) state.row_buffer[index] = value;
    }

    std::string sent() const { return hex(fake_dos.output()); }

    LedgerState state = initial_ledger_state();
};

TEST_F(LedgerDriver, InitModuleShowsBannerAndNoticeAndKeeps54Paragraphs) {
    // init_module prints the banner and notice, then asks DOS for one resize to 54 paragraphs;
    // carry 0 means the resize succeeded.
    const LedgerStatus status = init_module();
    EXPECT_EQ(status.carry, 0);
    EXPECT_EQ(fake_dos.console,
              "HP LASER 2000 (300 dpi) (Ledger Paper) Printer Driver  V4.20\r\n"
              "Licensed for use with the Tarvo 386 CAD program only");
    EXPECT_EQ(fake_dos.resizes, std::vector<std::uint16_t>{54});
}

TEST_F(LedgerDriver, InitModuleReportsAFailedResize) {
    // A failed resize sets carry and passes the DOS error through in AX, and the banner is still
    // printed.
    fake_dos.resize_error = 9;  // memory block address invalid
    const LedgerStatus status = init_module();
    EXPECT_EQ(status.carry, 1);
    EXPECT_EQ(status.ax, 9);
    EXPECT_FALSE(fake_dos.console.empty());
}

TEST_F(LedgerDriver, DeviceParamsAndRowBufferAreTheImageBlocks) {
    // Params are compared as raw bytes, so any change to PrinterParams' layout or padding changes
    // this string.
    const PrinterParams* params = get_device_params(state);
    EXPECT_EQ(hex(reinterpret_cast<const std::uint8_t*>(params), sizeof(PrinterParams)),
              "4E 0C 4E 0C 2C 01 2C 01 01 00 C0 12 8A 01 8A 01 00");
    EXPECT_EQ(get_row_buffer(state), state.row_buffer.data());
    // Before any row is sent, the header's three count digits read 000.
    EXPECT_EQ(hex(state.row_header.data(), 7), "1B 2A 62 30 30 30 57");
    EXPECT_EQ(hex(state.page_run.data(), 17), std::string(END_HEX) + " " + START_HEX);
}

TEST_F(LedgerDriver, FramingWritesAreOneCallOf12Then17Then5Bytes) {
    EXPECT_EQ(begin_output(state, HANDLE).carry, 0);
    EXPECT_EQ(page_break(state).carry, 0);
    EXPECT_EQ(end_output(state).carry, 0);
    EXPECT_EQ(fake_dos.write_sizes, (std::vector<std::size_t>{12, 17, 5}));
    EXPECT_EQ(fake_dos.write_handles, (std::vector<std::uint16_t>{HANDLE, HANDLE, HANDLE}));
    EXPECT_EQ(sent(), std::string(START_HEX) + " " + END_HEX + " " + START_HEX + " " + END_HEX);
}

struct RowCase {
    const char* name;
    std::initializer_list<std::pair<int, std::uint8_t>> ink;
    const char* expected;
};

// send_row trims trailing zero bytes but keeps at least one byte and every zero before the last
// inked byte. The header's three ASCII digits carry the count, so inking byte 9 gives count 10,
// "30 31 30".
TEST_F(LedgerDriver, SendRowDropsOnlyTheWhiteTail) {
    const RowCase cases[] = {
        {"all zero", {}, "1B 2A 62 30 30 31 57 00"},
        {"byte 0 only", {{0, 0xA5}}, "1B 2A 62 30 30 31 57 A5"},
        {"inner zeros kept", {{0, 0x80}, {3, 0x01}}, "1B 2A 62 30 30 34 57 80 00 00 01"},
        {"ten bytes", {{9, 0xFF}}, "1B 2A 62 30 31 30 57 00 00 00 00 00 00 00 00 00 FF"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        state = initial_ledger_state();
        fill_row(c.ink);
        EXPECT_EQ(send_row(state).carry, 0);
        EXPECT_EQ(sent(), c.expected);
        EXPECT_EQ(fake_dos.write_sizes.size(), 2u);  // header, then the data straight from the buffer
    }
}

TEST_F(LedgerDriver, SendRowSendsAFullRowWhole) {
    // With byte 393 inked nothing is trimmed: all 394 bytes go out, and both last_row_count and
    // the header's digits "33 39 34" record it.
    for (int i = 0; i < ROW_BUFFER_SIZE; ++i) state.row_buffer[i] = static_cast<std::uint8_t>(i);
    state.row_buffer[393] = 0x40;
    EXPECT_EQ(send_row(state).carry, 0);
    EXPECT_EQ(fake_dos.write_sizes, (std::vector<std::size_t>{7, 394}));
    EXPECT_EQ(sent(), "1B 2A 62 33 39 34 57 " + hex(state.row_buffer.data(), 394));
    EXPECT_EQ(state.last_row_count, 394);
    EXPECT_EQ(hex(state.row_header.data(), 7), "1B 2A 62 33 39 34 57");
}

TEST_F(LedgerDriver, SendRowTwiceSendsTheSameRowTwice) {
    fill_row({{1, 0x3C}});
    send_row(state);
    send_row(state);
    EXPECT_EQ(sent(), "1B 2A 62 30 30 32 57 00 3C 1B 2A 62 30 30 32 57 00 3C");
    EXPECT_EQ(state.row_buffer[1], 0x3C);  // the module never clears the row
}

// Each row is trimmed on its own, giving counts of 1, 3 and 1. The rows of the second page come
// between page_break's END/START pair and end_output's END.
TEST_F(LedgerDriver, TwoPagePrintIsFramedAsOneStream) {
    begin_output(state, HANDLE);
    fill_row({{0, 0xF0}});
    send_row(state);
    fill_row({{0, 0}, {2, 0x0F}});
    send_row(state);
    page_break(state);
    fill_row({{2, 0}});
    send_row(state);
    end_output(state);
    EXPECT_EQ(sent(),
              "1B 2A 74 33 30 30 52 1B 2A 72 30 41 "                 // ESC*t300R ESC*r0A
              "1B 2A 62 30 30 31 57 F0 "                             // page 1, row 1
              "1B 2A 62 30 30 33 57 00 00 0F "                       // page 1, row 2
              "1B 2A 72 42 0C 1B 2A 74 33 30 30 52 1B 2A 72 30 41 "  // ESC*rB FF ESC*t300R ESC*r0A
              "1B 2A 62 30 30 31 57 00 "                             // page 2, row 1
              "1B 2A 72 42 0C");                                     // ESC*rB FF
}

// row_bytes steers the scan; a value past the buffer is held to the buffer.
TEST_F(LedgerDriver, SendRowScansRowBytesAndNeverPastTheBuffer) {
    const struct {
        std::uint16_t row_bytes;
        std::size_t expected_count;
    } cases[] = {{10, 1}, {394, 394}, {1000, 394}, {0, 1}};
    // With row_bytes 10 the scan stops before byte 20 and finds no ink, so one byte goes out. A
    // value of 1000 is held to 394, and 0 still sends one byte.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row_bytes);
        SetUp();
        state = initial_ledger_state();
        state.params.row_bytes = c.row_bytes;
        fill_row({{20, 0x11}, {393, 0x22}});
        send_row(state);
        EXPECT_EQ(fake_dos.write_sizes, (std::vector<std::size_t>{7, c.expected_count}));
    }
}

struct DeviceCase {
    const char* name;
    std::uint16_t info;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> expected_sets;
};

// Only a device with bit 7 of the info word set gets a set call. It sends the low byte with bit 5
// added: 0x80C0 becomes 0x00E0, and 0xC0A0 becomes 0x00A0. Files, with bit 7 clear, see only the
// query.
TEST_F(LedgerDriver, BeginOutputMakesACharacterDeviceRawAndLeavesAFileAlone) {
    const DeviceCase cases[] = {
        {"disk file on drive C", 0x0002, {}},
        {"disk file, not yet written", 0x0042, {}},
        {"printer port", 0x80C0, {{HANDLE, 0x00E0}}},
        {"already raw, high byte set", 0xC0A0, {{HANDLE, 0x00A0}}},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        fake_dos.device_info = c.info;
        EXPECT_EQ(begin_output(state, HANDLE).carry, 0);
        EXPECT_EQ(fake_dos.info_queries, std::vector<std::uint16_t>{HANDLE});
        EXPECT_EQ(fake_dos.info_sets, c.expected_sets);
        EXPECT_EQ(sent(), START_HEX);
    }
}

// A failed get or set of device info stops begin_output before the start sequence; the DOS error
// comes back in AX with carry set.
TEST_F(LedgerDriver, BeginOutputWritesNothingWhenDeviceInformationFails) {
    fake_dos.get_info_error = 6;
    LedgerStatus status = begin_output(state, 77);
    EXPECT_EQ(status.carry, 1);
    EXPECT_EQ(status.ax, 6);
    EXPECT_EQ(state.output_handle, 77);  // stored all the same
    EXPECT_TRUE(fake_dos.write_sizes.empty());

    SetUp();
    fake_dos.device_info = 0x80C0;
    fake_dos.set_info_error = 5;
    status = begin_output(state, HANDLE);
    EXPECT_EQ(status.carry, 1);
    EXPECT_EQ(status.ax, 5);
    EXPECT_TRUE(fake_dos.write_sizes.empty());
}

TEST_F(LedgerDriver, AFailedWriteReturnsTheDosErrorCode) {
    fake_dos.write_error = 29;
    // All four calls run even though each one fails. Each returns the write error, and send_row
    // stops after its failed 7-byte header.
    const LedgerStatus results[] = {begin_output(state, HANDLE), send_row(state), page_break(state), end_output(state)};
    for (const LedgerStatus& status : results) {
        EXPECT_EQ(status.carry, 1);
        EXPECT_EQ(status.ax, 29);
    }
    EXPECT_EQ(fake_dos.write_sizes, (std::vector<std::size_t>{12, 7, 17, 5}));  // no row data
}

TEST_F(LedgerDriver, AFullDiskGivesShortWriteAndAHTheHighByteOfTheCount) {
    // The disk holds 319 bytes: 12 for the start, 7 for the header and 300 of the 394 data bytes.
    // The short write puts STATUS_SHORT_WRITE in AL and the high byte of 300 (0x012C) in AH.
    // end_output then gets no bytes on, so AH is 0.
    fake_dos.disk_space = 12 + 7 + 300;
    fill_row({{393, 0x01}});
    EXPECT_EQ(begin_output(state, HANDLE).carry, 0);
    const LedgerStatus status = send_row(state);
    EXPECT_EQ(status.carry, 1);
    EXPECT_EQ(status_al(status), STATUS_SHORT_WRITE);
    EXPECT_EQ(status.ax, 0x010E);  // 300 = 012Ch written
    EXPECT_EQ(end_output(state).ax, 0x000E);
}

TEST_F(LedgerDriver, AShortHeaderWriteSendsNoRowData) {
    // Only 4 of the header's 7 bytes fit. send_row reports the short write, with AH 0 for 4 bytes,
    // and never issues the data write.
    fake_dos.disk_space = 4;
    fill_row({{0, 0xFF}});
    const LedgerStatus status = send_row(state);
    EXPECT_EQ(status.carry, 1);
    EXPECT_EQ(status.ax, 0x000E);
    EXPECT_EQ(fake_dos.write_sizes, std::vector<std::size_t>{7});
    EXPECT_EQ(state.last_row_count, 1);  // the count is taken before anything is written
}

}  // namespace
