// Random sequences of calls of the display driver's slots, as a host script would make them,
// against the 640x480 build in a virtual PC. After every call: the screen equals the FrameBuffer
// copy, nothing was written off the screen, no XMS move or DOS call failed, and the machine saw
// nothing a real PC would crash on; at the end of the input, nothing but save_block wrote into the
// save surface (the whole-memory check, once per input). Every slot the
// driver implements is reached through the vesahost slot table, so new operations are fuzzed as
// soon as they are added there.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "host/vesahost/display_session.h"
#include "host/vesahost/linked_module.h"
#include "host/vesahost/picture.h"
#include "host/vesahost/screen_copy_check.h"
#include "host/vesahost/slot_table.h"

namespace {

constexpr int MAX_CALLS = 40;
constexpr int MAX_TEXT = 40;

// Values where coordinates and sizes change meaning.
constexpr long long EDGE_VALUES[] = {0,
                                     1,
                                     -1,
                                     2,
                                     3,
                                     7,
                                     8,
                                     15,
                                     16,
                                     255,
                                     256,
                                     vesadisp::SCREEN_WIDTH - 1,
                                     vesadisp::SCREEN_WIDTH,
                                     vesadisp::SCREEN_HEIGHT - 1,
                                     vesadisp::SCREEN_HEIGHT,
                                     32767,
                                     -32768,
                                     65535,
                                     2147483647LL,
                                     -2147483647LL - 1};

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint32_t bytes(int n) {
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | byte();
        return v;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::string hex_byte(std::uint8_t b) {
    const char* digits = "0123456789ABCDEF";
    return {digits[b >> 4], digits[b & 15]};
}

std::string number_token(Input& in) {
    const std::uint8_t kind = in.byte();
    switch (kind % 4) {
    case 0: return std::to_string(in.byte());
    case 1: return std::to_string(static_cast<std::int16_t>(in.bytes(2)));
    case 2: return std::to_string(EDGE_VALUES[(kind / 4) % std::size(EDGE_VALUES)]);
    default: return std::to_string(static_cast<std::int32_t>(in.bytes(4)));
    }
}

std::string text_token(Input& in) {
    std::string token = "\"";
    const int length = in.byte() % MAX_TEXT;
    for (int i = 0; i < length; ++i) token += "\\x" + hex_byte(in.byte());
    return token + "\"";
}

std::string bits_token(Input& in) {
    std::string token;
    const int length = 1 + in.byte() % MAX_TEXT;
    for (int i = 0; i < length; ++i) token += hex_byte(in.byte());
    return token;
}

std::vector<std::string> tokens_for(const host::Slot& slot, Input& in) {
    std::vector<std::string> tokens;
    for (const std::string& name : slot.script_arguments) {
        if (name == "text") {
            tokens.push_back(text_token(in));
        } else if (name == "bits") {
            tokens.push_back(bits_token(in));
        } else {
            tokens.push_back(number_token(in));
        }
    }
    return tokens;
}

void clear_after_open(host::DisplaySession& session) {
    if (!session.display_open()) return;
    const vesadisp::EntryTable& t = session.table();
    t.set_window(0, 0, vesadisp::SCREEN_WIDTH - 1, vesadisp::SCREEN_HEIGHT - 1);
    t.set_screen_offset(0, 0);
    t.clear_block(0, 0, vesadisp::SCREEN_WIDTH - 1, vesadisp::SCREEN_HEIGHT - 1);
}

// A finding: says what went wrong after which call, then aborts for libFuzzer to keep the input.
void check(bool condition, const std::string& slot, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "after %s: %s\n", slot.c_str(), what);
    std::abort();
}

using Surface = std::optional<std::vector<std::uint8_t>>;

// After every call, the cheap checks: pixels off the screen are caught as they are written (the
// card counts them), and the screen is compared with the copy row by row in place.
void check_after(host::DisplaySession& session, const std::string& slot) {
    const pc::Machine& m = session.machine();
    check(m.faults().empty(), slot, m.faults().empty() ? "" : m.faults().front().c_str());
    check(m.counters().xms_failed_moves == 0, slot, "an XMS move failed");
    check(m.counters().dos_failed_calls == 0, slot, "a DOS call failed");
    check(m.counters().video_writes_off_screen == 0, slot, "a pixel was written off the screen");
    if (!session.display_open()) return;
    check(!host::first_difference(session).has_value(), slot, "the screen and the copy differ");
}

// The whole save surface, which only save_block may write: taken after the calls that write it
// (and open_display, which makes a new one), compared with what it holds at the end of the input.
struct SaveSurfaceWatch {
    Surface surface;
    std::string since = "open_display";  // the call after which it was taken

    void take(const host::DisplaySession& session, const std::string& slot) {
        surface = host::save_surface(session);
        since = slot;
    }
    void check_unchanged(const host::DisplaySession& session) const {
        const Surface now = host::save_surface(session);
        if (surface && now) check(*now == *surface, "the last " + since, "a later call wrote the save surface");
    }
};

// The picture is undefined until the host first clears it (the mode set clears the screen, not
// the copy); a host clears it after every open, with a window of the whole screen.
void open_and_clear(host::DisplaySession& session, std::uint16_t scale_wanted) {
    session.open(scale_wanted);
    clear_after_open(session);
}

}  // namespace

// The first byte gives open_display its scale_wanted; then each call is a slot number and the
// bytes its arguments are made of.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vesadisp::driver = vesadisp::Driver{};  // the data of a freshly loaded module
    host::DisplaySession session(host::linked_display_module(), pc::default_profile(), 0xA55A);
    Input in(data, size);
    open_and_clear(session, in.byte() % 5);
    const std::vector<host::Slot>& slots = host::slots();
    SaveSurfaceWatch watch;
    watch.take(session, "open_display");
    for (int calls = 0; calls < MAX_CALLS && !in.empty(); ++calls) {
        const host::Slot& slot = slots[in.byte() % slots.size()];
        host::CallContext context(session, tokens_for(slot, in));
        try {
            slot.call(context);
        } catch (const std::runtime_error&) {
            // arguments the host has no room for are refused, as a script line would be
        }
        session.release_host_memory();
        if (slot.name == "open_display") clear_after_open(session);
        check_after(session, slot.name);
        if (slot.name == "save_block" || slot.name == "open_display") watch.take(session, slot.name);
    }
    watch.check_unchanged(session);
    return 0;
}
