// The check that follows every call of a script: the screen and the FrameBuffer copy agree.
#pragma once
#include <optional>
#include <string>

#include "host/vesahost/display_session.h"
#include "host/vesahost/picture.h"

namespace host {

// The first pixel (row by row) where screen and copy differ; none while no display is open.
std::optional<Point> first_difference(const DisplaySession& session);

// The first pixel that differs between screen and copy after a call, among those the call
// changed on either side. Pixels the call left alone are not its doing (the picture is undefined
// until the host first clears it).
std::optional<Point> first_changed_difference(const Picture& screen_before, const Picture& copy_before,
                                              const Picture& screen_after, const Picture& copy_after);

// The check around one call: the pictures before it, then the first pixel the call left different.
class ScreenCopyCheck {
public:
    void before(const DisplaySession& session);
    // Empty when the screen and the copy agree wherever the call changed either; else what differs.
    std::string after(const DisplaySession& session, const std::string& operation) const;

private:
    std::optional<Picture> screen_before_, copy_before_;
};

}  // namespace host
