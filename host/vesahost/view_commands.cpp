#include "host/vesahost/view_commands.h"

#include <algorithm>
#include <cstdint>

#include "host/vesahost/script_syntax.h"

namespace host {

ViewCommands::ViewCommands(const DisplaySession& session, CallSlot call, Fail fail)
    : session_(session), call_(std::move(call)), fail_(std::move(fail)) {}

bool ViewCommands::is_command(const std::string& name) {
    for (const char* command :
         {"fit_window", "fit_long_window", "screen_window", "begin_pixels", "label", "end_pixels"}) {
        if (name == command) return true;
    }
    return false;
}

bool ViewCommands::run(const std::vector<std::string>& tokens) {
    const std::string& command = tokens[0];
    const std::size_t arguments = tokens.size() - 1;
    if (command == "fit_window" || command == "fit_long_window")
        return fit_window(tokens, command == "fit_long_window");
    if (command == "screen_window") return arguments == 0 ? screen_window() : fail("screen_window takes nothing");
    if (command == "begin_pixels") return arguments == 0 ? begin_pixels() : fail("begin_pixels takes nothing");
    if (command == "label") return label(tokens);
    return arguments == 0 ? end_pixels() : fail("end_pixels takes nothing");
}

// The screen rectangle of a view: the four area terms from tokens[first], or the whole screen.
bool ViewCommands::view_area(const std::vector<std::string>& tokens, std::size_t first, int area[4]) {
    const int sizes[4] = {session_.width(), session_.height(), session_.width(), session_.height()};
    if (tokens.size() == first) {
        area[0] = area[1] = 0;
        area[2] = sizes[2] - 1;
        area[3] = sizes[3] - 1;
        return true;
    }
    for (int i = 0; i < 4; ++i) {
        if (!screen_term(tokens[first + i], sizes[i], area[i])) {
            return fail("'" + tokens[first + i] +
                        "' is no screen column or row: write N, -N (from the far edge), P%, P%+N or P%-N within the " +
                        std::to_string(sizes[0]) + "x" + std::to_string(sizes[1]) + " screen");
        }
    }
    if (area[2] < area[0] || area[3] < area[1]) return fail("the view's area needs LEFT <= RIGHT and TOP <= BOTTOM");
    return true;
}

// Shows a world rectangle as large as it fits in the area, centred, as the CAD program's "zoom all"
// does: the smallest whole scale at which it fits, then the window, offset and scale set through
// the driver's own calls. A 16-bit view maps through set_scale and set_window; a 32-bit view through
// set_long_window, with the 16-bit window over the shown pixels at scale 1, where the long
// operations' converted points land.
bool ViewCommands::fit_window(const std::vector<std::string>& tokens, bool is_long) {
    const std::string& name = tokens[0];
    if (tokens.size() != 5 && tokens.size() != 9) {
        return fail(name + " takes X_LOW Y_LOW X_HIGH Y_HIGH and an optional area LEFT TOP RIGHT BOTTOM");
    }
    const long long low = is_long ? -(1LL << 31) : -32768, high = is_long ? (1LL << 31) - 1 : 32767;
    long long v[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (!parse_number(tokens[i + 1], v[i]) || v[i] < low || v[i] > high) {
            return fail(name + " takes four world coordinates from " + std::to_string(low) + " to " +
                        std::to_string(high));
        }
    }
    if (v[2] < v[0] || v[3] < v[1]) return fail(name + " needs X_LOW <= X_HIGH and Y_LOW <= Y_HIGH");
    int area[4] = {};
    if (!view_area(tokens, 5, area)) return false;
    const long long world_w = v[2] - v[0] + 1, world_h = v[3] - v[1] + 1;
    if (!is_long && (world_w > 32768 || world_h > 32768)) {
        return fail("fit_window shows at most 32768 units each way; use fit_long_window for more");
    }
    const long long area_w = area[2] - area[0] + 1, area_h = area[3] - area[1] + 1;
    const long long scale = std::max({1LL, (world_w + area_w - 1) / area_w, (world_h + area_h - 1) / area_h});
    // set_scale fills the ScaleTable for offsets below (32768 / scale) * scale only.
    if (!is_long && std::max(world_w, world_h) > 32768 / scale * scale) {
        return fail("fit_window shows at most " + std::to_string(32768 / scale * scale) + " units each way at scale " +
                    std::to_string(scale) + "; use fit_long_window for more");
    }
    const long long half = is_long ? scale / 2 : 0;
    const long long shown_w = std::min(area_w, (world_w - 1 + half) / scale + 1);
    const long long shown_h = std::min(area_h, (world_h - 1 + half) / scale + 1);
    const long long off_x = area[0] + (area_w - shown_w) / 2, off_y = area[1] + (area_h - shown_h) / 2;
    const auto n = [](long long value) { return std::to_string(value); };
    const bool set = is_long
                         ? call({"set_scale", "1"}) && call({"set_window", "0", "0", n(shown_w - 1), n(shown_h - 1)}) &&
                               call({"set_screen_offset", n(off_x), n(off_y)}) &&
                               call({"set_long_window", n(v[0]), n(v[1]), n(v[2]), n(v[3]), n(scale)})
                         : call({"set_scale", n(scale)}) && call({"set_window", n(v[0]), n(v[1]), n(v[2]), n(v[3])}) &&
                               call({"set_screen_offset", n(off_x), n(off_y)});
    if (!set) return false;
    view_ = View{is_long, v[0], v[1], scale, static_cast<int>(off_x), static_cast<int>(off_y)};
    return true;
}

bool ViewCommands::screen_window() {
    const auto n = [](int value) { return std::to_string(value); };
    if (!call({"set_scale", "1"}) ||
        !call({"set_window", "0", "0", n(session_.width() - 1), n(session_.height() - 1)}) ||
        !call({"set_screen_offset", "0", "0"})) {
        return false;
    }
    view_ = View{};
    return true;
}

// What keeps its size in pixels whatever the view's scale: the fixed font draws only at scale 1 and
// bold lines are bold only up to scale 2, so the state is saved and the window turned into the
// view's own screen rectangle, in pixels; vx: and vy: arguments still place points of the view.
bool ViewCommands::begin_pixels() {
    if (in_pixels_) return fail("begin_pixels again before end_pixels");
    const WorldTransform& t = transform_;
    const auto n = [](int value) { return std::to_string(value); };
    const int right = (t.x_high - t.x_low) / t.scale + t.offset_x, bottom = (t.y_high - t.y_low) / t.scale + t.offset_y;
    if (!call({"push_state"}) || !call({"set_scale", "1"}) ||
        !call({"set_window", n(t.offset_x), n(t.offset_y), n(right), n(bottom)}) ||
        !call({"set_screen_offset", n(t.offset_x), n(t.offset_y)})) {
        return false;
    }
    in_pixels_ = true;
    return true;
}

bool ViewCommands::label(const std::vector<std::string>& tokens) {
    if (!in_pixels_) return fail("label comes between begin_pixels and end_pixels");
    if (tokens.size() != 4 && tokens.size() != 5) return fail("label takes \"TEXT\" X Y and left, centre or right");
    std::string text, why;
    if (!parse_quoted(tokens[1], text, why)) return fail(why);
    long long x = 0, y = 0;
    if (!parse_number(tokens[2], x) || !parse_number(tokens[3], y)) return fail("label takes X Y as numbers");
    if (!view_.holds(x) || !view_.holds(y)) {
        return fail("label at (" + tokens[2] + ", " + tokens[3] + ") does not fit the view's " +
                    std::to_string(view_.bits()) + "-bit coordinates");
    }
    long long sx = 0, sy = 0;
    view_.to_screen(x, y, sx, sy);
    const std::string align = tokens.size() == 5 ? tokens[4] : "left";
    const long long width = 8 * static_cast<long long>(text.size());
    if (align == "centre") {
        sx -= width / 2;
    } else if (align == "right") {
        sx -= width;
    } else if (align != "left") {
        return fail("label aligns left, centre or right, not '" + align + "'");
    }
    if (!fits_word(sx) || !fits_word(sy)) {
        return fail("label at (" + tokens[2] + ", " + tokens[3] + ") lands at screen (" + std::to_string(sx) + ", " +
                    std::to_string(sy) + "), outside the driver's 16-bit coordinates");
    }
    return call({"draw_fixed_string_at", tokens[1], std::to_string(sx), std::to_string(sy)});
}

bool ViewCommands::end_pixels() {
    if (!in_pixels_) return fail("end_pixels without begin_pixels");
    in_pixels_ = false;
    return call({"pop_state"});
}

// Keeps the host's idea of the world transform in step with the calls that set it.
void ViewCommands::follow_transform(const std::vector<std::string>& tokens) {
    long long v[4] = {};
    const std::string& name = tokens[0];
    const auto numbers = [&](std::size_t count) {
        if (tokens.size() != count + 1) return false;
        for (std::size_t i = 0; i < count; ++i) {
            if (!parse_number(tokens[i + 1], v[i])) return false;
        }
        return true;
    };
    const auto word = [](long long n) { return static_cast<int>(static_cast<std::int16_t>(n)); };
    if (name == "set_scale" && numbers(1)) {
        transform_.scale = v[0] > 1 ? static_cast<int>(v[0]) : 1;
    } else if (name == "set_window" && numbers(4)) {
        transform_.x_low = word(v[0]);
        transform_.y_low = word(v[1]);
        transform_.x_high = word(v[2]);
        transform_.y_high = word(v[3]);
    } else if (name == "set_screen_offset" && numbers(2)) {
        transform_.offset_x = word(v[0]);
        transform_.offset_y = word(v[1]);
    } else if (name == "push_state" && saved_transforms_.size() < 8) {
        saved_transforms_.push_back(transform_);
    } else if (name == "pop_state" && !saved_transforms_.empty()) {
        transform_ = saved_transforms_.back();
        saved_transforms_.pop_back();
    }
}

// An argument written vx:X, vy:Y or vd:D is a point's x or y or a distance in the last view's
// coordinates, turned into the driver's 16-bit world coordinates as the host turns its own.
bool ViewCommands::view_argument(std::string& token) {
    if (token.size() < 4 || token[0] != 'v' || token[2] != ':') return true;
    const char kind = token[1];
    if (kind != 'x' && kind != 'y' && kind != 'd') return true;
    long long value = 0;
    if (!parse_number(token.substr(3), value)) return fail("'" + token + "': vx:, vy: and vd: take a number");
    if (!view_.holds(value)) {
        return fail("'" + token + "' does not fit the view's " + std::to_string(view_.bits()) + "-bit coordinates");
    }
    long long world = 0;
    if (kind == 'd') {
        world = (value + view_.scale / 2) / view_.scale * transform_.scale;
    } else {
        long long sx = 0, sy = 0, wx = 0, wy = 0;
        view_.to_screen(value, value, sx, sy);
        transform_.to_world(sx, sy, wx, wy);
        world = kind == 'x' ? wx : wy;
    }
    if (!fits_word(world)) {
        return fail("'" + token + "' maps to " + std::to_string(world) + ", outside the driver's 16-bit world (" +
                    std::to_string(WORD_LOW) + " to " + std::to_string(WORD_HIGH) + ")");
    }
    token = std::to_string(world);
    return true;
}

}  // namespace host
