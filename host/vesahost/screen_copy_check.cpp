#include "host/vesahost/screen_copy_check.h"

namespace host {

std::optional<Point> first_difference(const DisplaySession& session) {
    const auto screen = screen_picture(session);
    const auto copy = copy_picture(session);
    if (!screen || !copy) return std::nullopt;
    for (std::size_t i = 0; i < screen->pixels.size(); ++i) {
        if (screen->pixels[i] != copy->pixels[i]) {
            return Point{static_cast<int>(i % screen->width), static_cast<int>(i / screen->width)};
        }
    }
    return std::nullopt;
}

std::optional<Point> first_changed_difference(const Picture& screen_before, const Picture& copy_before,
                                              const Picture& screen_after, const Picture& copy_after) {
    for (int y = 0; y < screen_after.height; ++y) {
        for (int x = 0; x < screen_after.width; ++x) {
            const std::uint8_t s = screen_after.at(x, y), c = copy_after.at(x, y);
            if (s == c) continue;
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
    if (!screen_before_ || !copy_before_ || !screen_after || !copy_after) return {};
    const auto p = first_changed_difference(*screen_before_, *copy_before_, *screen_after, *copy_after);
    if (!p) return {};
    return "after " + operation + " the screen and the frame-buffer copy differ at (" + std::to_string(p->x) + ", " +
           std::to_string(p->y) + "): screen " + std::to_string(screen_after->at(p->x, p->y)) + ", copy " +
           std::to_string(copy_after->at(p->x, p->y));
}

}  // namespace host
