// RUNCODE CODEFILE PROGRAM [ARGUMENTS]: runs PROGRAM (a full file name, like VDHOST.EXE) with
// the arguments and writes its exit code to CODEFILE as decimal text. The emulator's own exit
// status says nothing about the programs it ran; this file does.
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

}  // namespace

int main(int argc, char** argv) {
    using namespace dos;
    if (argc < 3) {
        say("usage: RUNCODE CODEFILE PROGRAM [ARGUMENTS]\r\n");
        return 2;
    }
    build_tail(argc, argv);
    const std::uint16_t segment = own_segment();
    ExecBlock block{0, near_offset(tail), segment, near_offset(fcb), segment, near_offset(fcb), segment};

    const Answer ran = execute(argv[2], &block);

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
