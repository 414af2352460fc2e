// The view commands of a script, which do what the CAD program does with its own coordinates and reach the driver only
// through its calls:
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
#include <functional>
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

    // The world point shown at screen pixel (x, y), in 64 bits: it may lie outside the 16-bit world.
    void to_world(long long x, long long y, long long& wx, long long& wy) const {
        wx = (x - offset_x) * scale + x_low;
        wy = (y - offset_y) * scale + y_low;
    }
};

// The driver's world coordinates and screen coordinates are 16-bit.
inline constexpr long long WORD_LOW = -32768, WORD_HIGH = 32767;
inline bool fits_word(long long value) { return value >= WORD_LOW && value <= WORD_HIGH; }

// A view set up by fit_window or fit_long_window: where its points are shown, as the driver maps them.
struct View {
    bool is_long = false;  // 32-bit points, rounded to the nearest pixel; 16-bit points truncate
    long long x_low = 0, y_low = 0;
    long long scale = 1;
    int offset_x = 0, offset_y = 0;

    // The screen pixel of a view point, in 64 bits: it may lie far off the screen.
    void to_screen(long long x, long long y, long long& sx, long long& sy) const {
        const long long half = is_long ? scale / 2 : 0;
        sx = (x - x_low + half) / scale + offset_x;
        sy = (y - y_low + half) / scale + offset_y;
    }
    // Whether a value is one of the view's coordinates: 32-bit in a long view, 16-bit otherwise.
    bool holds(long long value) const {
        return is_long ? value >= -(1LL << 31) && value < (1LL << 31) : fits_word(value);
    }
    int bits() const { return is_long ? 32 : 16; }
};

// The view commands and the vx:/vy:/vd: arguments, over the driver's own calls: `call` runs a
// script line of a slot, `fail` reports an error of the current line (and returns false).
class ViewCommands {
public:
    using CallSlot = std::function<bool(std::vector<std::string>)>;
    using Fail = std::function<bool(const std::string&)>;
    ViewCommands(const DisplaySession& session, CallSlot call, Fail fail);

    static bool is_command(const std::string& name);
    // Runs the view command tokens[0] (one that is_command names).
    bool run(const std::vector<std::string>& tokens);
    // Turns a vx:, vy: or vd: argument into the driver's world coordinate; other tokens stay.
    bool view_argument(std::string& token);
    // Keeps the host's idea of the world transform in step with a call that ran.
    void follow_transform(const std::vector<std::string>& tokens);
    const WorldTransform& transform() const { return transform_; }

private:
    bool call(std::vector<std::string> tokens) { return call_(std::move(tokens)); }
    bool fail(const std::string& message) { return fail_(message); }
    bool view_area(const std::vector<std::string>& tokens, std::size_t first, int area[4]);
    bool fit_window(const std::vector<std::string>& tokens, bool is_long);
    bool screen_window();
    bool begin_pixels();
    bool label(const std::vector<std::string>& tokens);
    bool end_pixels();

    const DisplaySession& session_;
    CallSlot call_;
    Fail fail_;
    WorldTransform transform_;
    std::vector<WorldTransform> saved_transforms_;  // follows the driver's state stack
    View view_;
    bool in_pixels_ = false;
};

}  // namespace host
