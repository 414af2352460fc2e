/*
 * Records display calls, pixel checks, stopwatch marks and dump points into a binary call list for
 * the DOS host to replay. record_call stores each call as the host-block bytes in use, followed by
 * its argument words and output variables. add_argument turns each typed argument into the words a
 * far call pushes, marking pointers into the host block so the replay can put in its own segment.
 * finish adds a last dump if the display is still open, then the end byte. write_call_list puts
 * the magic and host magic in front of the records.
 */
#include "host/vesahost/dos_replay.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "host/vesahost/display_session.h"
#include "host/vesahost/picture.h"

namespace host {
namespace {

using vesadisp::FarPtr;

void put_byte(std::string& out, std::uint8_t value) { out += static_cast<char>(value); }
// Words are stored little-endian: 0x1234 is written as 0x34, then 0x12.
void put_word(std::string& out, std::uint16_t value) {
    put_byte(out, static_cast<std::uint8_t>(value & 0xFFu));
    put_byte(out, static_cast<std::uint8_t>(value >> 8));
}

void add_word(DosReplay::Call& call, std::uint16_t value) { call.words.emplace_back(call_list::VALUE, value); }

// A far pointer into the host's block travels as that block's segment, whatever it is on DOS.
void add_far(DosReplay::Call& call, const DisplaySession& session, FarPtr p) {
    // Only the host block's segment is replaced by a marker; any other segment is recorded as it
    // is.
    if (p.segment == session.host_segment()) {
        call.words.emplace_back(call_list::HOST_SEGMENT, 0);
    } else {
        add_word(call, p.segment);
    }
    add_word(call, p.offset);
}

// is_far accepts any non-integral type the size of a FarPtr. The static_assert in add_argument
// rejects every other type when the code is compiled.
template <typename T>
constexpr bool is_far = sizeof(T) == sizeof(FarPtr) && !std::is_integral_v<T>;

}  // namespace

template <typename T>
void add_argument(DosReplay::Call& call, const DisplaySession& session, const T& value, const std::string& name) {
    // A signed value keeps its two's-complement bits: -1 becomes 0xFFFF.
    if constexpr (std::is_integral_v<T> && sizeof(T) <= 2) {
        add_word(call, static_cast<std::uint16_t>(value));
    } else if constexpr (std::is_integral_v<T>) {  // 32 bits: the high word is pushed first
        // For example, 0x00012345 gives the words 0x0001, then 0x2345.
        const auto bits = static_cast<std::uint32_t>(value);
        add_word(call, static_cast<std::uint16_t>(bits >> 16));
        add_word(call, static_cast<std::uint16_t>(bits & 0xFFFFu));
    } else {
        static_assert(is_far<T>);
        add_far(call, session, value.ptr);
        // Only byte and word FarOut arguments are listed as outputs to read back after the call;
        // other far arguments pass just the pointer.
        if constexpr (std::is_same_v<T, vesadisp::FarOut<std::uint8_t>>) {
            call.outputs.emplace_back(call_list::BYTE_AT, value.ptr.offset, name);
        } else if constexpr (std::is_same_v<T, vesadisp::FarOut<std::uint16_t>>) {
            call.outputs.emplace_back(call_list::WORD_AT, value.ptr.offset, name);
        }
    }
}

// add_argument is defined in this file, so only the types instantiated here can be linked from
// other files.
#define ARGUMENT(T) \
    template void add_argument<T>(DosReplay::Call&, const DisplaySession&, const T&, const std::string&);
ARGUMENT(vesadisp::Word)
ARGUMENT(vesadisp::UWord)
ARGUMENT(vesadisp::Byte)
ARGUMENT(vesadisp::Long)
ARGUMENT(vesadisp::FarOut<std::uint8_t>)
ARGUMENT(vesadisp::FarOut<std::uint16_t>)
ARGUMENT(vesadisp::FarCString)
ARGUMENT(vesadisp::FarCountedString)
ARGUMENT(vesadisp::FarBits)
#undef ARGUMENT

static_assert(HOST_LINK_BYTES == call_list::LINK_BYTES && HOST_BLOCK_PARAGRAPHS == call_list::HOST_BLOCK_PARAGRAPHS,
              "VDHOST lays out its block as the session does");

void DosReplay::record_call(Call call, const DisplaySession& session) {
    // Once the display has been seen open, the flag stays set; write_dump relies on it.
    display_was_open_ = display_was_open_ || session.display_open();
    call.data_offset = HOST_LINK_BYTES;
    // host_data is read at this point, so a call must be recorded before its session releases host
    // memory.
    call.data = session.host_data();
    put_byte(records_, call_list::CALL);
    put_byte(records_, static_cast<std::uint8_t>(call.slot));
    put_word(records_, call.data_offset);
    // Layout of a call record: CALL, slot, data offset, data length, data, word count, then kind
    // and word for each argument. Next come the output count, then kind, offset, name length and
    // name for each output. Counts and name lengths are single bytes.
    put_word(records_, static_cast<std::uint16_t>(call.data.size()));
    records_ += call.data;
    put_byte(records_, static_cast<std::uint8_t>(call.words.size()));
    for (const auto& [kind, value] : call.words) {
        put_byte(records_, kind);
        put_word(records_, value);
    }
    put_byte(records_, static_cast<std::uint8_t>(call.outputs.size()));
    for (const auto& [kind, offset, name] : call.outputs) {
        put_byte(records_, kind);
        put_word(records_, offset);
        put_byte(records_, static_cast<std::uint8_t>(name.size()));
        records_ += name;
    }
}

void DosReplay::record_pixel(int x, int y) {
    put_byte(records_, call_list::PIXEL);
    put_word(records_, static_cast<std::uint16_t>(x));
    put_word(records_, static_cast<std::uint16_t>(y));
}

void DosReplay::record_expect(int x, int y, int value) {
    put_byte(records_, call_list::EXPECT);
    put_word(records_, static_cast<std::uint16_t>(x));
    put_word(records_, static_cast<std::uint16_t>(y));
    put_byte(records_, static_cast<std::uint8_t>(value));
}

void DosReplay::record_stopwatch(call_list::StopwatchAction action) {
    put_byte(records_, call_list::STOPWATCH);
    put_byte(records_, action);
}

void DosReplay::record_dump(const DisplaySession& session) {
    const auto picture = screen_picture(session);
    // Without a picture nothing is recorded, not even the DUMP byte.
    if (!picture) return;
    put_byte(records_, call_list::DUMP);
    // Only the latest dump's pixels are kept; write_dump saves them.
    dump_ = picture->pixels;
}

void DosReplay::finish(const DisplaySession& session) {
    if (session.display_open()) record_dump(session);
    put_byte(records_, call_list::END);
}

namespace {

// The stream is flushed and closed before it is judged: a full disk shows only then.
bool write_file(const std::string& path, const std::string& bytes, const std::string& what, std::string& error) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out) return true;
    error =
        "cannot write the " + what + " " + path + ": " + std::strerror(errno) + "; check the path and the free space";
    return false;
}

}  // namespace

bool DosReplay::write_call_list(const std::string& path, std::uint16_t host_magic, std::string& error) const {
    // The header is the whole MAGIC array followed by the host magic word.
    std::string header(call_list::MAGIC, sizeof call_list::MAGIC);
    put_word(header, host_magic);
    return write_file(path, header + records_, "call list", error);
}

bool DosReplay::write_dump(const std::string& path, std::string& error) const {
    // This fails only if the display was open at some point but no dump was ever taken. A script
    // that never opened the display writes an empty dump.
    if (dump_.empty() && display_was_open_) {
        error =
            "the script closed its display before its end, so there is no screen to dump"
            " (put 'png FILE' before close_display)";
        return false;
    }
    return write_file(path, std::string(dump_.begin(), dump_.end()), "screen dump", error);
}

}  // namespace host
