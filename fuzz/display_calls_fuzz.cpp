// Random sequences of calls of the display driver's slots, as a host script would make them,
// against the 640x480 build in a virtual PC. After every call: the screen equals the FrameBuffer
// copy, nothing was written off the screen, no XMS move or DOS call failed, the machine saw
// nothing a real PC would crash on, and the call positioned the window and moved XMS memory no
// more than a few times what drawing the whole screen takes (host/vesahost/work_bound.h). At the
// end of the input, nothing but save_block wrote into the save surface (the whole-memory check,
// once per input). Every slot the driver implements is reached through the vesahost slot table,
// so new operations are fuzzed as soon as they are added there.
#include <algorithm>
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
#include "host/vesahost/work_bound.h"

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

VesadispFrameView frame_view(const host::DisplaySession& session) {
    VesadispFrameView view{};
    session.module().frame_view(&view);
    return view;
}

// The picture is undefined until the host first clears it (the mode set clears the screen, not
// the copy); a host clears it after every open, with a window of the whole screen. The window and
// offset are set by calling the driver; the clear itself is done here, straight in the machine
// (clear_block of the whole screen leaves zeroes on the screen and in the FrameBuffer's picture,
// its resident chunks included): through the driver it was most of the time of an input that opens
// the display a few times, and clear_block is fuzzed as any call is.
void clear_after_open(host::DisplaySession& session) {
    if (!session.display_open()) return;
    const vesadisp::EntryTable& t = session.table();
    t.set_window(0, 0, vesadisp::SCREEN_WIDTH - 1, vesadisp::SCREEN_HEIGHT - 1);
    t.set_screen_offset(0, 0);
    pc::Machine& m = session.machine();
    const std::uint32_t width = session.width(), height = session.height();
    const std::uint32_t line = m.current_mode_profile()->bytes_per_line;
    for (std::uint32_t y = 0; y < height; ++y) m.fill_video(y * line, width, 0);
    const VesadispFrameView view = frame_view(session);
    m.fill_xms(view.frame_handle, 0, width * height, 0);
    host::for_each_resident_chunk(view, [&](std::uint32_t first, std::uint32_t end) {
        if (first >= width * height) return;
        m.fill_conventional(std::uint32_t{view.transfer_segment} * 16u + first % 65536u,
                            std::min(end, width * height) - first, 0);
    });
}

// A finding: says what went wrong after which call, then aborts for libFuzzer to keep the input.
void check(bool condition, const std::string& slot, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "after %s: %s\n", slot.c_str(), what);
    std::abort();
}

using Surface = std::optional<std::vector<std::uint8_t>>;

// The rows of the screen where the screen and the copy may have come apart since the last
// check: those whose video memory or FrameBuffer bytes were written, and those of the resident
// chunks then and now (their bytes are written in conventional memory, and a chunk that is
// dropped instead of written back shows only as the copy changing under it). All rows after the
// display was opened or its FrameBuffer changed.
class ChangedRows {
public:
    explicit ChangedRows(int height) : rows_(static_cast<std::size_t>(height)) {}

    void take(host::DisplaySession& session) {
        const pc::WrittenSpans written = session.machine().take_written();
        std::fill(rows_.begin(), rows_.end(), false);
        const VesadispFrameView view = frame_view(session);
        const pc::ModeProfile* mode = session.machine().current_mode_profile();
        const bool same_frame =
            known_ && view.frame_handle == last_.frame_handle && view.transfer_segment == last_.transfer_segment;
        known_ = session.display_open() && mode != nullptr;
        if (!known_ || !same_frame) {
            std::fill(rows_.begin(), rows_.end(), known_);
            last_ = view;
            return;
        }
        add(written.video, mode->bytes_per_line);
        if (const auto frame = written.xms.find(view.frame_handle); frame != written.xms.end()) {
            add(frame->second, session.width());
        }
        add_resident(last_, session.width());
        add_resident(view, session.width());
        last_ = view;
    }
    // Runs of marked rows, as [first, end) pairs.
    template <typename Fn>
    void for_each_run(Fn fn) const {
        const int height = static_cast<int>(rows_.size());
        for (int y = 0; y < height;) {
            if (!rows_[static_cast<std::size_t>(y)]) {
                ++y;
                continue;
            }
            const int first = y;
            while (y < height && rows_[static_cast<std::size_t>(y)]) ++y;
            fn(first, y);
        }
    }

private:
    void add(const pc::ByteSpan& span, std::uint32_t row_bytes) {
        if (span.empty() || row_bytes == 0) return;
        const std::uint32_t first = span.first / row_bytes;
        const std::uint32_t last = (span.end - 1) / row_bytes;
        for (std::uint32_t y = first; y <= last && y < rows_.size(); ++y) rows_[y] = true;
    }
    void add_resident(const VesadispFrameView& view, std::uint32_t row_bytes) {
        host::for_each_resident_chunk(view, [&](std::uint32_t first, std::uint32_t end) {
            add({first, end}, row_bytes);
        });
    }

    std::vector<bool> rows_;
    VesadispFrameView last_{};
    bool known_ = false;
};

// After every call, the cheap checks: pixels off the screen are caught as they are written (the
// card counts them), and the screen is compared with the copy on the rows that may have changed.
void check_after(host::DisplaySession& session, const std::string& slot, ChangedRows& changed) {
    const pc::Machine& m = session.machine();
    check(m.faults().empty(), slot, m.faults().empty() ? "" : m.faults().front().c_str());
    check(m.counters().xms_failed_moves == 0, slot, "an XMS move failed");
    check(m.counters().dos_failed_calls == 0, slot, "a DOS call failed");
    check(m.counters().video_writes_off_screen == 0, slot, "a pixel was written off the screen");
    changed.take(session);
    if (!session.display_open()) return;
    changed.for_each_run([&](int first, int end) {
        check(!host::first_difference(session, first, end).has_value(), slot, "the screen and the copy differ");
    });
}

// The whole save surface, which only save_block may write: taken after the calls that write it
// (and open_display, which makes a new one), compared with what it holds at the end of the input.
// Shared with the starting point, whose surface every input begins with.
struct SaveSurfaceWatch {
    std::shared_ptr<const Surface> surface;
    std::string since = "open_display";  // the call after which it was taken

    void take(const host::DisplaySession& session, const std::string& slot) {
        surface = std::make_shared<const Surface>(host::save_surface(session));
        since = slot;
    }
    void check_unchanged(const host::DisplaySession& session) const {
        const Surface now = host::save_surface(session);
        if (*surface && now) check(*now == **surface, "the last " + since, "a later call wrote the save surface");
    }
};

// The state every input starts from, for one scale of open_display: a virtual PC with the module
// freshly loaded, init_driver called, the display opened and cleared (the picture is undefined
// until the host first clears it: the mode set clears the screen, not the copy; a host clears it
// after every open, with a window of the whole screen). Made once; each input then takes the
// module's data from a copy, and the machine goes back to its snapshot after the input (copying
// back only the memory the input wrote), so that what an input allocates is freed within its run
// as libFuzzer's leak check expects.
struct StartingPoint {
    std::unique_ptr<host::DisplaySession> session;
    pc::Machine::Snapshot machine;
    vesadisp::Driver driver;
    SaveSurfaceWatch watch;

    explicit StartingPoint(std::uint16_t scale_wanted)
        : session(
              std::make_unique<host::DisplaySession>(host::linked_display_module(), pc::default_profile(), 0xA55A)) {
        session->open(scale_wanted);
        clear_after_open(*session);
        ChangedRows all_rows(session->height());
        check_after(*session, "open_display", all_rows);
        machine = session->machine().snapshot();
        driver = vesadisp::driver;
        watch.take(*session, "open_display");
    }

    host::DisplaySession& begin() {
        session->attach_module();
        vesadisp::driver = driver;
        return *session;
    }
    void end() { session->machine().restore(machine); }
};

constexpr int SCALES = 5;

StartingPoint& starting_point(std::uint16_t scale_wanted) {
    static std::unique_ptr<StartingPoint> points[SCALES];
    std::unique_ptr<StartingPoint>& point = points[scale_wanted % SCALES];
    if (!point) point = std::make_unique<StartingPoint>(scale_wanted);
    return *point;
}

}  // namespace

// The first byte gives open_display its scale_wanted; then each call is a slot number and the
// bytes its arguments are made of.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    StartingPoint& start = starting_point(in.byte() % SCALES);
    host::DisplaySession& session = start.begin();
    SaveSurfaceWatch watch = start.watch;
    ChangedRows changed(session.height());
    changed.take(session);
    const std::vector<host::Slot>& slots = host::slots();
    for (int calls = 0; calls < MAX_CALLS && !in.empty(); ++calls) {
        const host::Slot& slot = slots[in.byte() % slots.size()];
        std::vector<std::string> tokens = tokens_for(slot, in);
        std::string call = slot.name;
        for (const std::string& token : tokens) call += " " + token;
        host::CallContext context(session, std::move(tokens));
        const pc::Counters before = session.machine().counters();
        const host::WorkBound bound = host::work_bound(session);
        try {
            slot.call(context);
        } catch (const std::runtime_error&) {
            // arguments the host has no room for are refused, as a script line would be
        }
        session.release_host_memory();
        const std::string too_much = host::exceeded(bound, before, session.machine().counters());
        check(too_much.empty(), call, too_much.c_str());
        if (slot.name == "open_display") clear_after_open(session);
        check_after(session, slot.name, changed);
        if (slot.name == "save_block" || slot.name == "open_display") watch.take(session, slot.name);
    }
    watch.check_unchanged(session);
    start.end();
    return 0;
}
