// A 640x480 build of the display driver linked into the test, in a fresh virtual PC per test.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "display/core/build_config.h"
#include "display/core/driver_state.h"
#include "host/vesahost/display_session.h"
#include "host/vesahost/linked_module.h"
#include "host/vesahost/picture.h"
#include "host/vesahost/screen_copy_check.h"
#include "pc/machine.h"

namespace test {

inline host::DisplayModule linked_module() { return host::linked_display_module(); }

inline const pc::MachineProfile& profile_named(const std::string& name) {
    const pc::MachineProfile* p = pc::find_profile(name);
    if (p == nullptr) throw std::runtime_error("no machine profile " + name);
    return *p;
}

// The arena as DOS sees it once adjacent free blocks are joined (as its next allocation does).
inline std::vector<pc::ArenaBlock> coalesced(const std::vector<pc::ArenaBlock>& arena) {
    std::vector<pc::ArenaBlock> out;
    for (const pc::ArenaBlock& b : arena) {
        if (!out.empty() && out.back().owner == 0 && b.owner == 0) {
            out.back().paragraphs = static_cast<std::uint16_t>(out.back().paragraphs + 1 + b.paragraphs);
        } else {
            out.push_back(b);
        }
    }
    return out;
}

// Calls into the virtual PC that came back with an error, and calls that reached nothing at all.
struct FailedCalls {
    std::uint64_t xms = 0, dos = 0, vbe = 0, faults = 0;

    static FailedCalls of(const pc::Machine& m) {
        const pc::Counters& c = m.counters();
        return {c.xms_failed_calls, c.dos_failed_calls, c.vbe_failed_calls, m.faults().size()};
    }
    bool operator==(const FailedCalls&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FailedCalls& f) {
    return out << "XMS " << f.xms << ", DOS " << f.dos << ", VBE " << f.vbe << ", faults " << f.faults;
}

class DriverTest : public ::testing::Test {
protected:
    // Drawing after open_plain must not make a call into the PC fail: a refused XMS move loses a
    // page of the picture without a sign on the screen. Checked after every test that used
    // open_plain, unless the test calls allow_failed_calls().
    void TearDown() override {
        if (session_ && watch_failed_calls_) expect_no_failed_calls();
    }

    host::DisplaySession& boot(const std::string& profile = "default", std::uint16_t magic = 0xA55A) {
        session_ = std::make_unique<host::DisplaySession>(linked_module(), profile_named(profile), magic);
        return *session_;
    }
    host::DisplaySession& session() { return *session_; }
    pc::Machine& machine() { return session_->machine(); }
    const vesadisp::EntryTable& table() { return session_->table(); }
    vesadisp::Driver& driver() { return vesadisp::driver; }
    std::uint8_t open(std::uint16_t scale_wanted = 1, std::uint16_t* segment = nullptr) {
        return session_->open(scale_wanted, segment);
    }
    // Opens the display with a window of world units equal to pixels, and a FrameBuffer of zeroes
    // to match the screen the mode set cleared.
    void open_plain(const std::string& profile = "default", std::uint16_t scale_wanted = 1) {
        boot(profile);
        ASSERT_EQ(open(scale_wanted), 0);
        table().set_window(0, 0, vesadisp::SCREEN_WIDTH - 1, vesadisp::SCREEN_HEIGHT - 1);
        table().set_screen_offset(0, 0);
        zero_frame_buffer();
        mark_failed_calls();
    }
    // From here on, no call into the PC may fail (opening probes with calls that fail on purpose).
    void mark_failed_calls() {
        failed_calls_mark_ = FailedCalls::of(machine());
        watch_failed_calls_ = true;
    }
    void expect_no_failed_calls() {
        EXPECT_EQ(FailedCalls::of(machine()), failed_calls_mark_)
            << "calls into the virtual PC failed since the mark; faults: "
            << (machine().faults().empty() ? std::string("none") : machine().faults().back());
    }
    // For a test that makes calls fail on purpose.
    void allow_failed_calls() { watch_failed_calls_ = false; }
    // Only while no chunk is resident (right after the mode was set).
    void zero_frame_buffer() {
        for (const std::uint16_t tag : driver().pixels.slot_tags) ASSERT_EQ(tag, vesadisp::EMPTY_SLOT);
        const auto blocks = machine().xms_blocks();
        ASSERT_EQ(blocks.size(), 1u);
        std::fill_n(machine().xms_block_data(blocks[0].handle), blocks[0].size_kb * 1024u, std::uint8_t{0});
    }
    // Screen and picture surface agree everywhere.
    void expect_screen_equals_copy() {
        const auto p = host::first_difference(*session_);
        EXPECT_FALSE(p.has_value()) << "screen and copy differ at (" << p->x << ", " << p->y << ")";
    }
    const pc::Counters& counters() { return machine().counters(); }
    // Remembers what lies off the screen (video memory past it, the save surface) ...
    void watch_off_screen() { off_screen_ = host::off_screen(*session_); }
    // ... and checks that drawing since then left it alone and moved no page out of the FrameBuffer.
    void expect_nothing_off_screen() {
        ASSERT_TRUE(off_screen_.has_value());
        const auto now = host::off_screen(*session_);
        ASSERT_TRUE(now.has_value());
        EXPECT_TRUE(now->video == off_screen_->video) << "video memory off the screen was written";
        EXPECT_TRUE(now->save_surface == off_screen_->save_surface) << "the save surface was written";
        EXPECT_EQ(counters().xms_failed_moves, 0u);
        EXPECT_EQ(counters().video_writes_off_screen, 0u);
    }

    // The screen from (x0, y0), w by h, one character a pixel: '.' for 0, else the value in hex.
    std::vector<std::string> region(int x0, int y0, int w, int h) {
        std::vector<std::string> rows;
        for (int y = y0; y < y0 + h; ++y) {
            std::string row;
            for (int x = x0; x < x0 + w; ++x) {
                const int v = session_->screen_pixel(x, y);
                row += v == 0 ? '.' : "0123456789ABCDEF"[v & 15];
            }
            rows.push_back(row);
        }
        return rows;
    }
    // The non-zero pixels of a screen area, row by row.
    std::vector<std::pair<int, int>> lit(int x0, int y0, int x1, int y1) {
        std::vector<std::pair<int, int>> points;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (session_->screen_pixel(x, y) != 0) points.emplace_back(x, y);
            }
        }
        return points;
    }
    int lit_count() {
        return static_cast<int>(lit(0, 0, vesadisp::SCREEN_WIDTH - 1, vesadisp::SCREEN_HEIGHT - 1).size());
    }

    std::unique_ptr<host::DisplaySession> session_;
    FailedCalls failed_calls_mark_;
    bool watch_failed_calls_ = false;
    std::optional<host::OffScreen> off_screen_;
};

}  // namespace test
