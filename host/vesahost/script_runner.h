// Runs a text script of driver calls (script_syntax.h) against a loaded display module. Output
// variables are supplied by the runner and printed after the call as name=value, as are results.
// After every call the screen and the FrameBuffer copy must agree wherever the
// call changed either of them.
//
// Runner commands: png FILE, pixel X Y, expect X Y V, card, counters, and the view commands, which
// do what the CAD program does with its own coordinates and reach the driver only through its calls:
//   screen_window                     the whole screen in pixels (scale 1)
//   fit_window X_LOW Y_LOW X_HIGH Y_HIGH [AREA]
//                                     a 16-bit world rectangle as large as it fits at a whole scale, centred
//   fit_long_window X_LOW Y_LOW X_HIGH Y_HIGH [AREA]
//                                     the same for a 32-bit world rectangle (the long window; the 16-bit
//                                     window is then the area's pixels at scale 1)
//   begin_pixels / end_pixels         the last view's own screen rectangle in pixels, at scale 1, for
//                                     what keeps its size on the screen at every zoom: fixed-font text
//                                     and bold lines (the state is pushed and popped)
//   label "TEXT" X Y [left|centre|right]
//                                     (between them) fixed-font text at the screen place of a view point
// An argument of a call written vx:X, vy:Y or vd:D is an x, a y or a distance in the last view's
// coordinates, handed to the driver in its 16-bit world coordinates (the pixels of a 32-bit view).
// AREA is LEFT TOP RIGHT BOTTOM, a screen rectangle whose corners are pixels (N), pixels from the
// right or bottom edge (-N, so -1 is the last column or row) or shares of the screen (P%, P%+N, P%-N);
// without it the view fills the screen.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "host/vesahost/display_session.h"

namespace host {

// The 16-bit world transform the host last set (set_window, set_screen_offset, set_scale, push_state,
// pop_state and the view commands), so that screen pixels can be turned back into the world
// coordinates set_cursor takes; the driver has no call to read it.
struct WorldTransform {
    int x_low = 0, y_low = 0, x_high = 0, y_high = 0;
    int offset_x = 0, offset_y = 0;
    int scale = 1;

    // The world point shown at screen pixel (x, y).
    void to_world(int x, int y, int& wx, int& wy) const {
        wx = (x - offset_x) * scale + x_low;
        wy = (y - offset_y) * scale + y_low;
    }
};

// A view set up by fit_window or fit_long_window: where its points are shown, as the driver maps them.
struct View {
    bool is_long = false;  // 32-bit points, rounded to the nearest pixel; 16-bit points truncate
    long long x_low = 0, y_low = 0;
    long long scale = 1;
    int offset_x = 0, offset_y = 0;

    void to_screen(long long x, long long y, int& sx, int& sy) const {
        const long long half = is_long ? scale / 2 : 0;
        sx = static_cast<int>((x - x_low + half) / scale) + offset_x;
        sy = static_cast<int>((y - y_low + half) / scale) + offset_y;
    }
};

class ScriptRunner {
public:
    ScriptRunner(DisplaySession& session, std::ostream& out, std::string profile_name);

    // Runs every line; stops at the first error, which error() then describes with its line.
    bool run(std::istream& script);
    bool run_line(const std::string& line);
    const std::string& error() const { return error_; }
    const WorldTransform& transform() const { return transform_; }
    // Off: calls are not followed by the screen/copy comparison (for timing a scene).
    void set_checking(bool on) { checking_ = on; }

private:
    bool runner_command(const std::vector<std::string>& tokens, bool& handled);
    bool call_slot(std::vector<std::string> tokens);
    bool view_argument(std::string& token);
    bool call(std::vector<std::string> tokens) { return call_slot(std::move(tokens)); }
    bool fail(const std::string& message);
    void print_new_console_text();
    bool coordinates(const std::string& x_text, const std::string& y_text, int& x, int& y);
    bool view_area(const std::vector<std::string>& tokens, std::size_t first, int area[4]);
    bool fit_window(const std::vector<std::string>& tokens, bool is_long);
    bool screen_window();
    bool begin_pixels();
    bool label(const std::vector<std::string>& tokens);
    bool end_pixels();
    void follow_transform(const std::vector<std::string>& tokens);

    DisplaySession& session_;
    std::ostream& out_;
    std::string profile_name_;
    int line_number_ = 0;
    std::size_t console_shown_ = 0;
    std::string error_;
    WorldTransform transform_;
    std::vector<WorldTransform> saved_transforms_;  // follows the driver's state stack
    View view_;
    bool in_pixels_ = false;
    bool checking_ = true;
};

}  // namespace host
