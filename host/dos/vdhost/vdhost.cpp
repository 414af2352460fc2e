// VDHOST MODULE CALLS DUMP [STACK]: loads a display driver module as the CAD program does, calls
// init_driver with a DriverLink, replays a call list made by `vesahost --emit-calls`, prints every
// result on standard output as vesahost does, and writes the screen (read back through the card's
// window) to DUMP at each dump point, and closes the display at the end. STACK, when given, receives the number of
// bytes of the module's uninitialised data (its stack) that the calls used. Exit code 0, 1 when a call broke the
// calling convention or an expected pixel differs, 2 for a usage or file problem. With /K first it
// waits for a key before it closes the display, leaving the picture on the screen (DEMO.BAT).
#include "dos/lib/dos_calls.h"
#include "dos/lib/keyboard.h"
#include "dos/lib/program.h"
#include "host/dos/vdhost/call_list_format.h"
#include "host/dos/vdhost/call_reader.h"
#include "host/dos/vdhost/module_loader.h"
#include "host/dos/vdhost/output.h"
#include "host/dos/vdhost/screen.h"
#include "host/dos/vdhost/stopwatch.h"

extern "C" {
__attribute__((regparm(3))) std::uint32_t far_pascal_call(std::uint32_t target, const std::uint16_t* words,
                                                          std::uint32_t count);
extern std::uint16_t far_call_damage;
}

namespace vdhost {
namespace {

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;
constexpr std::uint16_t MAGIC_OFFSET = 6;  // host_magic in the DriverLink
constexpr std::uint16_t TABLE_OFFSET = 2;  // entry_table, offset then segment
constexpr int MAX_WORDS = 24;
constexpr int MAX_NAME = 32;
constexpr std::uint16_t CLOSE_DISPLAY = 1;  // slot

struct Host {
    LoadedModule module;
    std::uint16_t block;  // the host's block: DriverLink, then call data
    std::uint16_t table_offset;
    std::uint16_t table_segment;
    std::uint16_t call_number;
};

int fail(const char* message, int code) {
    print("VDHOST: ");
    print(message);
    print("\r\n");
    return code;
}

void write_word_at(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
    dos::poke(segment, offset, static_cast<std::uint8_t>(value & 0xFF));
    dos::poke(segment, static_cast<std::uint16_t>(offset + 1), static_cast<std::uint8_t>(value >> 8));
}

bool initialise(Host& host, std::uint16_t magic) {
    const dos::Answer block = dos::allocate(call_list::HOST_BLOCK_PARAGRAPHS);
    if (block.error != 0) return false;
    host.block = block.value;
    for (std::uint16_t i = 0; i < call_list::LINK_BYTES; ++i) dos::poke(host.block, i, 0);
    write_word_at(host.block, MAGIC_OFFSET, magic);
    const std::uint16_t words[2] = {host.block, 0};  // the far pointer: segment pushed first
    far_pascal_call(dos::far_address(host.module.segment, 0), words, 2);
    host.table_offset = dos::peek_word(host.block, TABLE_OFFSET);
    host.table_segment = dos::peek_word(host.block, TABLE_OFFSET + 2);
    return far_call_damage == 0;
}

void print_output(const Host& host, std::uint8_t kind, std::uint16_t offset, std::uint32_t result) {
    switch (kind) {
    case call_list::BYTE_AT: print_decimal(dos::peek(host.block, offset)); break;
    case call_list::WORD_AT: print_decimal(dos::peek_word(host.block, offset)); break;
    case call_list::RESULT_BYTE: print_decimal(result & 0xFFu); break;
    case call_list::RESULT_WORD: print_decimal(result & 0xFFFFu); break;
    default:
        print_hex4(static_cast<std::uint16_t>(result >> 16));
        print_char(':');
        print_hex4(static_cast<std::uint16_t>(result & 0xFFFFu));
        break;
    }
}

// One CALL record: data, words, the far call, then the outputs.
int replay_call(Host& host, CallReader& in) {
    std::uint8_t slot = 0, word_count = 0, output_count = 0;
    std::uint16_t data_offset = 0, data_length = 0;
    if (!in.byte(slot) || !in.word(data_offset) || !in.word(data_length))
        return fail("call list cut short", EXIT_USAGE);
    for (std::uint16_t i = 0; i < data_length; ++i) {
        std::uint8_t b = 0;
        if (!in.byte(b)) return fail("call list cut short", EXIT_USAGE);
        dos::poke(host.block, static_cast<std::uint16_t>(data_offset + i), b);
    }
    std::uint16_t words[MAX_WORDS];
    if (!in.byte(word_count) || word_count > MAX_WORDS) return fail("call list damaged", EXIT_USAGE);
    for (std::uint8_t i = 0; i < word_count; ++i) {
        std::uint8_t kind = 0;
        if (!in.byte(kind) || !in.word(words[i])) return fail("call list cut short", EXIT_USAGE);
        if (kind == call_list::HOST_SEGMENT) words[i] = host.block;
    }
    const std::uint16_t entry =
        dos::peek_word(host.table_segment, static_cast<std::uint16_t>(host.table_offset + 2 * slot));
    const std::uint32_t result = far_pascal_call(dos::far_address(host.table_segment, entry), words, word_count);
    ++host.call_number;
    if (far_call_damage != 0) {
        print("VDHOST: call ");
        print_decimal(host.call_number);
        print(" (slot ");
        print_decimal(slot);
        print(") broke the calling convention, damage bits ");
        print_decimal(far_call_damage);
        print("\r\n");
        return EXIT_FAILED;
    }
    if (!in.byte(output_count)) return fail("call list cut short", EXIT_USAGE);
    for (std::uint8_t i = 0; i < output_count; ++i) {
        std::uint8_t kind = 0, length = 0;
        std::uint16_t offset = 0;
        char name[MAX_NAME + 1];
        if (!in.byte(kind) || !in.word(offset) || !in.byte(length) || length > MAX_NAME) {
            return fail("call list damaged", EXIT_USAGE);
        }
        for (std::uint8_t k = 0; k < length; ++k) {
            std::uint8_t c = 0;
            if (!in.byte(c)) return fail("call list cut short", EXIT_USAGE);
            name[k] = static_cast<char>(c);
        }
        name[length] = '\0';
        if (i > 0) print_char(' ');
        print(name);
        print_char('=');
        print_output(host, kind, offset, result);
    }
    if (output_count > 0) print("\r\n");
    return 0;
}

int replay_pixel(CallReader& in, bool expect) {
    std::uint16_t x = 0, y = 0;
    std::uint8_t wanted = 0;
    if (!in.word(x) || !in.word(y) || (expect && !in.byte(wanted))) return fail("call list cut short", EXIT_USAGE);
    Screen screen{};
    if (!current_screen(screen) || x >= screen.width || y >= screen.height) {
        return fail("no screen to read the pixel from", EXIT_FAILED);
    }
    const std::uint8_t value = read_pixel(screen, x, y);
    if (!expect) {
        print("pixel=");
        print_decimal(value);
        print("\r\n");
        return 0;
    }
    if (value == wanted) return 0;
    print("VDHOST: expected pixel (");
    print_decimal(x);
    print(", ");
    print_decimal(y);
    print(") to be ");
    print_decimal(wanted);
    print(", found ");
    print_decimal(value);
    print("\r\n");
    return EXIT_FAILED;
}

int replay_dump(const char* dump_path) {
    Screen screen{};
    if (!current_screen(screen)) return fail("no VBE mode is set at a dump point", EXIT_FAILED);
    const dos::Answer created = dos::create_file(dump_path);
    if (created.error != 0) return fail("cannot create the dump file", EXIT_USAGE);
    const bool ok = dump_screen(screen, created.value);
    dos::close_file(created.value);
    return ok ? 0 : fail("cannot write the dump file", EXIT_USAGE);
}

int replay(Host& host, CallReader& in, const char* dump_path) {
    for (;;) {
        std::uint8_t record = 0;
        if (!in.byte(record)) return fail("call list without its end record", EXIT_USAGE);
        int status = 0;
        switch (record) {
        case call_list::END: return 0;
        case call_list::CALL: status = replay_call(host, in); break;
        case call_list::PIXEL: status = replay_pixel(in, false); break;
        case call_list::EXPECT: status = replay_pixel(in, true); break;
        case call_list::DUMP: status = replay_dump(dump_path); break;
        case call_list::STOPWATCH: status = replay_stopwatch(in); break;
        default: return fail("call list damaged", EXIT_USAGE);
        }
        if (status != 0) return status;
    }
}

// As the CAD program does when it ends: close_display gives the extended memory back, which DOS
// would not reclaim at the program's exit, and restores the previous video mode. Without an open
// display it does nothing.
void finish(const Host& host) {
    const std::uint16_t entry =
        dos::peek_word(host.table_segment, static_cast<std::uint16_t>(host.table_offset + 2 * CLOSE_DISPLAY));
    far_pascal_call(dos::far_address(host.table_segment, entry), nullptr, 0);
}

void write_stack_use(const char* path, std::uint32_t bytes) {
    char text[12];
    int n = 0;
    do {
        text[n++] = static_cast<char>('0' + bytes % 10);
        bytes /= 10;
    } while (bytes != 0);
    char line[12];
    for (int i = 0; i < n; ++i) line[i] = text[n - 1 - i];
    const dos::Answer file = dos::create_file(path);
    if (file.error != 0) return;
    dos::write_near(file.value, line, static_cast<std::uint16_t>(n));
    dos::close_file(file.value);
}

bool read_magic(CallReader& in, std::uint16_t& magic) {
    for (char m : call_list::MAGIC) {
        std::uint8_t b = 0;
        if (!in.byte(b) || b != static_cast<std::uint8_t>(m)) return false;
    }
    return in.word(magic);
}

}  // namespace
}  // namespace vdhost

int main(int argc, char** argv) {
    using namespace vdhost;
    using namespace dos;
    const bool key_first = argc > 1 && argv[1][0] == '/' && (argv[1][1] == 'K' || argv[1][1] == 'k') && argv[1][2] == 0;
    if (key_first) {
        --argc;
        ++argv;
    }
    if (argc != 4 && argc != 5) return fail("usage: VDHOST [/K] MODULE CALLS DUMP [STACK]", EXIT_USAGE);
    const Answer calls = open_file(argv[2], OPEN_READ);
    if (calls.error != 0) return fail("cannot open the call list", EXIT_USAGE);
    const dos::Answer dump = dos::create_file(argv[3]);  // empty until the first dump point
    if (dump.error != 0) return fail("cannot create the dump file", EXIT_USAGE);
    dos::close_file(dump.value);

    CallReader in(calls.value);
    std::uint16_t magic = 0;
    if (!read_magic(in, magic)) return fail("not a call list", EXIT_USAGE);
    in.load();  // a replay without file reads between its calls, if DOS has the memory
    Host host{};
    if (!load_module(argv[1], host.module)) return EXIT_USAGE;
    if (!initialise(host, magic)) return fail("init_driver failed or broke the calling convention", EXIT_FAILED);
    const int status = replay(host, in, argv[3]);
    if (key_first) wait_for_key();
    finish(host);
    if (argc == 5) write_stack_use(argv[4], uninitialised_bytes_used(host.module));
    return status;
}
