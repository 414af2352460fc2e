// Runs a text script of driver calls (script_syntax.h) against a loaded display module. Output
// variables are supplied by the runner and printed after the call as name=value, as are results.
// After every call the screen and the FrameBuffer copy must agree wherever the
// call changed either of them.
//
// Runner commands: png FILE, pixel X Y, expect X Y V, card, counters, stopwatch start|stop (the
// span a benchmark times: here "stop" prints the window positionings and XMS moves since "start";
// VDHOST prints the emulated time instead), and the view commands of view_commands.h.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "host/vesahost/display_session.h"
#include "host/vesahost/view_commands.h"

namespace host {

class ScriptRunner {
public:
    ScriptRunner(DisplaySession& session, std::ostream& out, std::string profile_name);
    ScriptRunner(const ScriptRunner&) = delete;  // the view commands call back into this runner
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs every line; stops at the first error, which error() then describes with its line.
    bool run(std::istream& script);
    bool run_line(const std::string& line);
    const std::string& error() const { return error_; }
    const WorldTransform& transform() const { return view_.transform(); }
    // Off: calls are not followed by the screen/copy comparison (for timing a scene).
    void set_checking(bool on) { checking_ = on; }

private:
    bool runner_command(const std::vector<std::string>& tokens, bool& handled);
    bool stopwatch(const std::vector<std::string>& tokens);
    bool call_slot(std::vector<std::string> tokens);
    bool fail(const std::string& message);
    void print_new_console_text();
    bool coordinates(const std::string& x_text, const std::string& y_text, int& x, int& y);

    DisplaySession& session_;
    std::ostream& out_;
    std::string profile_name_;
    int line_number_ = 0;
    std::size_t console_shown_ = 0;
    std::string error_;
    ViewCommands view_;
    bool checking_ = true;
    pc::Counters stopwatch_start_;
};

}  // namespace host
