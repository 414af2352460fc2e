// Runs a text script of driver calls against a loaded display module.
//
// One call per line: the operation's name and its arguments in source order. Numbers are decimal
// or 0x hexadecimal, negative allowed; text is "double quoted" with \xNN escapes; a bitmap is hex
// bytes. Output variables are supplied by the runner and printed after the call as name=value, as
// are results. '#' starts a comment. Runner commands: png FILE, pixel X Y, expect X Y V, card,
// counters, fit_window X_LOW Y_LOW X_HIGH Y_HIGH. After every call the screen and the FrameBuffer copy must agree
// wherever the call changed either of them.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "host/vesahost/display_session.h"

namespace host {

// Splits a script line into tokens: words, and "quoted text" kept whole with its quotes.
// A '#' outside quotes ends the line. False with a reason for an unterminated quote.
bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& why);

// The world transform the host last set (set_window, set_screen_offset, set_scale, fit_window),
// so that screen pixels can be turned back into world coordinates; the driver has no call to read it.
struct WorldTransform {
    int x_low = 0, y_low = 0;
    int offset_x = 0, offset_y = 0;
    int scale = 1;

    // The world point shown at screen pixel (x, y).
    void to_world(int x, int y, int& wx, int& wy) const {
        wx = (x - offset_x) * scale + x_low;
        wy = (y - offset_y) * scale + y_low;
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
    bool call_slot(const std::vector<std::string>& tokens);
    bool fail(const std::string& message);
    void print_new_console_text();
    bool coordinates(const std::string& x_text, const std::string& y_text, int& x, int& y);
    bool fit_window(const std::vector<std::string>& tokens);
    void follow_transform(const std::vector<std::string>& tokens);

    DisplaySession& session_;
    std::ostream& out_;
    std::string profile_name_;
    int line_number_ = 0;
    std::size_t console_shown_ = 0;
    std::string error_;
    WorldTransform transform_;
    bool checking_ = true;
};

}  // namespace host
