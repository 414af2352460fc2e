// RUNCODE [/E ERRFILE] CODEFILE PROGRAM [ARGUMENTS]: runs PROGRAM (a full file name, like
// VDHOST.EXE) with the arguments and writes its exit code to CODEFILE as decimal text. The
// emulator's own exit status says nothing about the programs it ran; this file does. With /E the
// program's standard error goes to ERRFILE (the command line can redirect only standard output).
#include "dos/lib/dos_calls.h"
#include "dos/lib/program.h"

namespace {

struct ExecBlock {
    std::uint16_t environment;  // 0: a copy of ours
    std::uint16_t tail_offset, tail_segment;
    std::uint16_t fcb1_offset, fcb1_segment;
    std::uint16_t fcb2_offset, fcb2_segment;
};
static_assert(sizeof(ExecBlock) == 14);

char tail[128];        // length byte, " arguments", CR
std::uint8_t fcb[16];  // an empty FCB for both FCB slots

void build_tail(int argc, char** argv) {
    std::uint8_t length = 0;
    for (int i = 3; i < argc; ++i) {
        tail[1 + length++] = ' ';
        for (const char* c = argv[i]; *c != '\0' && length < 125; ++c) tail[1 + length++] = *c;
    }
    tail[0] = static_cast<char>(length);
    tail[1 + length] = '\r';
}

void say(const char* text) {
    std::uint16_t n = 0;
    while (text[n] != '\0') ++n;
    dos::write_near(dos::STDOUT, text, n);
}

bool is_error_switch(const char* text) {
    return text[0] == '/' && (text[1] == 'E' || text[1] == 'e') && text[2] == '\0';
}

// Points standard error at a new file; answers the handle that keeps the old one (0 on failure).
std::uint16_t redirect_errors(const char* name) {
    const dos::Answer file = dos::create_file(name);
    if (file.error != 0) return 0;
    const dos::Answer saved = dos::duplicate_handle(dos::STDERR);
    if (saved.error == 0) dos::force_duplicate(file.value, dos::STDERR);
    dos::close_file(file.value);
    return saved.error == 0 ? saved.value : 0;
}

void restore_errors(std::uint16_t saved) {
    dos::force_duplicate(saved, dos::STDERR);
    dos::close_file(saved);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace dos;
    const bool errors_to_file = argc > 2 && is_error_switch(argv[1]);
    if (errors_to_file) {
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        say("usage: RUNCODE [/E ERRFILE] CODEFILE PROGRAM [ARGUMENTS]\r\n");
        return 2;
    }
    std::uint16_t saved_errors = 0;
    if (errors_to_file) {
        saved_errors = redirect_errors(argv[0]);
        if (saved_errors == 0) {
            say("RUNCODE: cannot create the file for standard error\r\n");
            return 2;
        }
    }
    build_tail(argc, argv);
    const std::uint16_t segment = own_segment();
    ExecBlock block{0, near_offset(tail), segment, near_offset(fcb), segment, near_offset(fcb), segment};

    const Answer ran = execute(argv[2], &block);
    if (errors_to_file) restore_errors(saved_errors);

    char text[8];
    int n = 0;
    if (ran.error != 0) {
        say("RUNCODE: cannot run the program\r\n");
        text[n++] = '-';
        text[n++] = '1';
    } else {
        const std::uint8_t value = child_exit_code();
        if (value >= 100) text[n++] = static_cast<char>('0' + value / 100);
        if (value >= 10) text[n++] = static_cast<char>('0' + value / 10 % 10);
        text[n++] = static_cast<char>('0' + value % 10);
    }
    const Answer file = create_file(argv[1]);
    if (file.error != 0) return 2;
    write_near(file.value, text, static_cast<std::uint16_t>(n));
    close_file(file.value);
    return 0;
}
