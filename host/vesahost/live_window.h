// A live view of the virtual PC's screen in a desktop window: the script is drawn call by call,
// then the mouse moves the pointer, 'c' toggles the crosshair, 's' saves a PNG and 'q' ends.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "host/vesahost/display_session.h"
#include "host/vesahost/script_runner.h"

namespace host {

struct LiveWindowOptions {
    int zoom = 1;            // each screen pixel as zoom x zoom window pixels
    int delay_ms = 0;        // pause after every script call
    std::string png_prefix;  // 's' saves <prefix>-N.png
};

class LiveWindow {
public:
    // False with a reason when no window can be opened (no display, no video driver).
    static bool available(std::string& why);

    LiveWindow(DisplaySession& session, const LiveWindowOptions& options);
    ~LiveWindow();
    LiveWindow(const LiveWindow&) = delete;
    LiveWindow& operator=(const LiveWindow&) = delete;

    bool ok() const;
    const std::string& error() const;

    // Shows the screen as it is now, with the counters in the title. False when the window was closed.
    bool show();
    // Waits the call delay while keeping the window responsive. False when the window was closed.
    bool pause();
    // Interacts until 'q' or the window is closed.
    void interact(const WorldTransform& transform, std::ostream& out);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
