/*
 * Wraps a printer module's entry table so that each output call is first appended to a record
 * string and then passed on to the real module. write_row_list saves that string behind a short
 * header. The wrapper's state is two file-level pointers set by recording_entries, so only one
 * recording works at a time. Both the module and the string must outlive any use of the returned
 * table.
 */
#include "host/ljprint/row_list.h"

#include <fstream>

namespace {

const LedgerEntries* module = nullptr;
std::string* records = nullptr;

// Calls that produce no output are forwarded without a record.
LedgerStatus init_module() { return module->init_module(); }
const PrinterParams* get_device_params() { return module->get_device_params(); }
std::uint8_t* get_row_buffer() { return module->get_row_buffer(); }

LedgerStatus begin_output(std::uint16_t handle) {
    *records += 'B';
    return module->begin_output(handle);
}

LedgerStatus end_output() {
    *records += 'E';
    return module->end_output();
}

LedgerStatus page_break() {
    *records += 'P';
    return module->page_break();
}

LedgerStatus send_row() {
    *records += 'R';
    // The row buffer is recorded before the module consumes it, at the row_buffer_size the module
    // reports.
    records->append(reinterpret_cast<const char*>(module->get_row_buffer()),
                    module->get_device_params()->row_buffer_size);
    return module->send_row();
}

constexpr LedgerEntries RECORDING = {
    init_module, get_device_params, get_row_buffer, begin_output, end_output, page_break, send_row,
};

}  // namespace

const LedgerEntries& recording_entries(const LedgerEntries& real, std::string& out) {
    module = &real;
    records = &out;
    return RECORDING;
}

bool write_row_list(const std::string& path, const std::string& recorded, std::uint16_t row_bytes) {
    std::ofstream file(path, std::ios::binary);
    // row_bytes is written low byte first: 300 = 0x012C gives 0x2C, then 0x01.
    file << "LJRL" << static_cast<char>(row_bytes & 0xFF) << static_cast<char>(row_bytes >> 8) << recorded;
    return static_cast<bool>(file);
}
