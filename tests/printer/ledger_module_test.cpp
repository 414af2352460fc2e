// The built module as a host sees it: one exported table, seven entries in order.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "printer/ledger_entries.h"
#include "tests/printer/hex.h"
#include "tests/printer/temp_file.h"

namespace {

class LedgerModule : public ::testing::Test {
protected:
    // The library is opened once for the whole suite. RTLD_NOW makes unresolved symbols fail here,
    // and RTLD_LOCAL keeps its symbols out of the global scope. The exported function returns the
    // entry table every test uses.
    static void SetUpTestSuite() {
        library = dlopen(LJLEDGER_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        auto find = reinterpret_cast<LjledgerEntriesFn>(dlsym(library, LJLEDGER_ENTRIES_SYMBOL));
        ASSERT_NE(find, nullptr) << dlerror();
        entries = find();
    }
    static void TearDownTestSuite() {
        if (library) dlclose(library);
    }
    static inline void* library = nullptr;
    static inline const LedgerEntries* entries = nullptr;
};

TEST_F(LedgerModule, ExportsOnlyTheEntryTable) {
    ASSERT_NE(entries, nullptr);
    // This is the mangled name of ljledger::send_row(LedgerState&); dlsym returning null shows the
    // driver's internal functions are not exported.
    EXPECT_EQ(dlsym(library, "_ZN8ljledger8send_rowERNS_11LedgerStateE"), nullptr);
    const PrinterParams* params = entries->get_device_params();
    EXPECT_EQ(hex(reinterpret_cast<const std::uint8_t*>(params), sizeof(PrinterParams)),
              "4E 0C 4E 0C 2C 01 2C 01 01 00 C0 12 8A 01 8A 01 00");
}

TEST_F(LedgerModule, PrintsARowThroughItsEntries) {
    ASSERT_NE(entries, nullptr);
    // The real file descriptor serves as the DOS handle. The row buffer lives in the module and
    // lasts across the suite, so byte 0 is cleared after the print.
    TempFile file;
    std::uint8_t* row = entries->get_row_buffer();
    ASSERT_EQ(entries->begin_output(static_cast<std::uint16_t>(file.fd())).carry, 0);
    row[0] = 0xC3;
    ASSERT_EQ(entries->send_row().carry, 0);
    ASSERT_EQ(entries->end_output().carry, 0);
    row[0] = 0;
    EXPECT_EQ(hex(file.bytes()), "1B 2A 74 33 30 30 52 1B 2A 72 30 41 1B 2A 62 30 30 31 57 C3 1B 2A 72 42 0C");
}

}  // namespace
