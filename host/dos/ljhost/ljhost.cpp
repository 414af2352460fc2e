// LJHOST MODULE ROWS OUT: loads the printer driver module the way the CAD program does (the flat
// image read into a DOS memory block of its own, far calls to the entries at offsets 0 to 18),
// and replays a print recorded by `ljprint --emit-rows`: init_module, then begin_output with the
// handle of OUT, every row placed in the module's row buffer and sent, page breaks, end_output.
// Exit code 0; 1 when an entry reports a failure (in words, with its AX); 2 for a usage or file
// problem.
#include "common/dos_error.h"
#include "dos/lib/dos_calls.h"
#include "dos/lib/program.h"
#include "printer/ledger_status.h"

namespace {

using namespace dos;

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
constexpr std::uint16_t CHUNK = 0x8000;

enum Entry : std::uint16_t {
    INIT_MODULE,
    GET_DEVICE_PARAMS,
    GET_ROW_BUFFER,
    BEGIN_OUTPUT,
    END_OUTPUT,
    PAGE_BREAK,
    SEND_ROW
};

struct Module {
    std::uint16_t segment;
};

void say(const char* text) {
    std::uint16_t n = 0;
    while (text[n] != '\0') ++n;
    write_near(STDOUT, text, n);
}

void say_hex4(std::uint16_t value) {
    constexpr char HEX[] = "0123456789ABCDEF";
    char text[5] = {HEX[value >> 12], HEX[(value >> 8) & 15], HEX[(value >> 4) & 15], HEX[value & 15], '\0'};
    say(text);
}

int fail(const char* message, int code) {
    say("LJHOST: ");
    say(message);
    say("\r\n");
    return code;
}

// Far call to entry n at offset 3 n, with BX as given; the registers come back in regs.
RealModeRegisters call_entry(const Module& module, Entry entry, std::uint16_t bx = 0) {
    RealModeRegisters regs{};
    regs.bx = bx;
    regs.ds = own_segment();
    regs.es = own_segment();
    far_call(far_address(module.segment, static_cast<std::uint16_t>(3 * entry)), regs);
    return regs;
}

bool failed(const RealModeRegisters& regs) { return (regs.flags & CARRY_FLAG) != 0; }

// What a failed entry's AL means: the driver's short write, or a DOS error code.
const char* failure_text(std::uint16_t ax) {
    const auto al = static_cast<std::uint8_t>(ax & 0xFF);
    if (al == ljledger::STATUS_SHORT_WRITE) return "the disk is full: free some space and print again";
    const char* text = dos_error::describe(al);
    return text != nullptr ? text : "DOS error";
}

int report(const char* entry, const RealModeRegisters& regs) {
    say("LJHOST: ");
    say(entry);
    say(" failed: ");
    say(failure_text(regs.ax));
    say(" (AX=");
    say_hex4(regs.ax);
    say(")\r\n");
    return EXIT_FAILED;
}

std::uint32_t file_size(std::uint16_t handle) {
    std::uint32_t size = 0, start = 0;
    seek(handle, 0, 2, size);
    seek(handle, 0, 0, start);
    return size;
}

bool load_module(const char* path, Module& module) {
    const Answer opened = open_file(path, OPEN_READ);
    if (opened.error != 0) return false;
    const std::uint32_t size = file_size(opened.value);
    const Answer block = allocate(static_cast<std::uint16_t>((size + 15) / 16));
    if (size == 0 || size > 0xFFFF || block.error != 0) return false;
    module.segment = block.value;
    for (std::uint32_t done = 0; done < size;) {
        const std::uint16_t count = size - done > CHUNK ? CHUNK : static_cast<std::uint16_t>(size - done);
        const Answer got = read_far(opened.value, module.segment, static_cast<std::uint16_t>(done), count);
        if (got.error != 0 || got.value != count) return false;
        done += count;
    }
    close_file(opened.value);
    return true;
}

bool read_header(std::uint16_t rows, std::uint16_t& row_bytes) {
    std::uint8_t header[6];
    const Answer got = read_near(rows, header, sizeof header);
    if (got.error != 0 || got.value != sizeof header) return false;
    if (header[0] != 'L' || header[1] != 'J' || header[2] != 'R' || header[3] != 'L') return false;
    row_bytes = static_cast<std::uint16_t>(header[4] | (header[5] << 8));
    return true;
}

int replay(const Module& module, std::uint16_t rows, std::uint16_t row_bytes, std::uint16_t out) {
    const RealModeRegisters buffer = call_entry(module, GET_ROW_BUFFER);
    for (;;) {
        char record = 0;
        const Answer got = read_near(rows, &record, 1);
        if (got.error != 0) return fail("cannot read the row list", EXIT_USAGE);
        if (got.value == 0) return 0;
        RealModeRegisters regs{};
        switch (record) {
        case 'B':
            regs = call_entry(module, BEGIN_OUTPUT, out);
            if (failed(regs)) return report("begin_output", regs);
            break;
        case 'R': {
            const Answer row = read_far(rows, buffer.es, buffer.bx, row_bytes);
            if (row.error != 0 || row.value != row_bytes) return fail("row list cut short", EXIT_USAGE);
            regs = call_entry(module, SEND_ROW);
            if (failed(regs)) return report("send_row", regs);
            break;
        }
        case 'P':
            regs = call_entry(module, PAGE_BREAK);
            if (failed(regs)) return report("page_break", regs);
            break;
        case 'E':
            regs = call_entry(module, END_OUTPUT);
            if (failed(regs)) return report("end_output", regs);
            break;
        default: return fail("row list damaged", EXIT_USAGE);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return fail("usage: LJHOST MODULE ROWS OUT", EXIT_USAGE);
    Module module{};
    if (!load_module(argv[1], module)) return fail("cannot load the printer module", EXIT_USAGE);
    const Answer rows = open_file(argv[2], OPEN_READ);
    std::uint16_t row_bytes = 0;
    if (rows.error != 0 || !read_header(rows.value, row_bytes)) return fail("cannot read the row list", EXIT_USAGE);

    const RealModeRegisters started = call_entry(module, INIT_MODULE);
    say("\r\n");  // the driver's notice line ends without a line break
    if (failed(started)) say("(the driver could not shrink its memory; printing anyway)\r\n");
    const RealModeRegisters params = call_entry(module, GET_DEVICE_PARAMS);
    if (peek_word(params.es, static_cast<std::uint16_t>(params.bx + 14)) != row_bytes) {
        return fail("the row list was made for another row size", EXIT_USAGE);
    }

    const Answer out = create_file(argv[3]);
    if (out.error != 0) return fail("cannot create the output", EXIT_USAGE);
    const int status = replay(module, rows.value, row_bytes, out.value);
    close_file(out.value);
    close_file(rows.value);
    return status;
}
