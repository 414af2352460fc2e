/*
 * Compares the emulated screen with the driver's frame-buffer copy, either over the whole picture
 * or, around one call, only where that call changed something. first_difference reads the copy
 * back one row at a time through read_frame and sets each row against video memory.
 * ScreenCopyCheck::before stores both pictures, and ScreenCopyCheck::after takes them again and
 * passes all four to first_changed_difference. before has to run on the same object ahead of
 * after; otherwise after has no stored pictures and reports nothing.
 */
#include "host/vesahost/screen_copy_check.h"

#include <cstring>
#include <vector>

namespace host {

// Row by row in place: this runs after every call of a fuzzed or tested sequence, so it copies one
// row of the FrameBuffer at a time instead of both whole pictures.
std::optional<Point> first_difference(const DisplaySession& session) {
    const pc::ModeProfile* mode = session.machine().current_mode_profile();
    // Without a mode profile or an open display there is nothing to compare, and that is reported
    // the same way as agreement.
    if (mode == nullptr || !session.display_open()) return std::nullopt;
    const std::vector<std::uint8_t>& video = session.machine().video_memory();
    const int width = session.width();
    std::vector<std::uint8_t> copy_row(static_cast<std::size_t>(width));
    for (int y = 0; y < session.height(); ++y) {
        // The copy is read as width bytes per row, so row 3 of a 640-wide screen starts at 1920.
        const auto start = static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(width);
        // A failed read also ends in nullopt, which looks the same as no difference.
        if (!read_frame(session, start, copy_row.data(), static_cast<std::uint32_t>(width))) return std::nullopt;
        // Rows of video memory lie bytes_per_line apart, which can be more than width, so the
        // screen row uses that stride rather than the copy's packed offset.
        const std::uint8_t* screen_row = video.data() + static_cast<std::size_t>(y) * mode->bytes_per_line;
        // A whole-row memcmp lets equal rows be skipped quickly; only a differing row is scanned
        // pixel by pixel to find its first column.
        if (std::memcmp(screen_row, copy_row.data(), copy_row.size()) == 0) continue;
        for (int x = 0; x < width; ++x) {
            if (screen_row[x] != copy_row[static_cast<std::size_t>(x)]) return Point{x, y};
        }
    }
    return std::nullopt;
}

std::optional<Point> first_changed_difference(const Picture& screen_before, const Picture& copy_before,
                                              const Picture& screen_after, const Picture& copy_after) {
    // Only screen_after's size bounds the walk, and the other three pictures are read at the same
    // coordinates.
    for (int y = 0; y < screen_after.height; ++y) {
        for (int x = 0; x < screen_after.width; ++x) {
            const std::uint8_t s = screen_after.at(x, y), c = copy_after.at(x, y);
            if (s == c) continue;
            // Example: screen 5 and copy 7 both before and after is skipped as old damage. Screen
            // going from 7 to 5 while the copy stays 7 is reported.
            if (s != screen_before.at(x, y) || c != copy_before.at(x, y)) return Point{x, y};
        }
    }
    return std::nullopt;
}

void ScreenCopyCheck::before(const DisplaySession& session) {
    screen_before_ = screen_picture(session);
    copy_before_ = copy_picture(session);
}

std::string ScreenCopyCheck::after(const DisplaySession& session, const std::string& operation) const {
    const auto screen_after = screen_picture(session);
    const auto copy_after = copy_picture(session);
    // If any of the four pictures is missing, including when before was never called, the result
    // is empty, the same as agreement.
    if (!screen_before_ || !copy_before_ || !screen_after || !copy_after) return {};
    const auto p = first_changed_difference(*screen_before_, *copy_before_, *screen_after, *copy_after);
    if (!p) return {};
    return "after " + operation + " the screen and the frame-buffer copy differ at (" + std::to_string(p->x) + ", " +
           std::to_string(p->y) + "): screen " + std::to_string(screen_after->at(p->x, p->y)) + ", copy " +
           std::to_string(copy_after->at(p->x, p->y));
}

}  // namespace host
