// Runs a text script of driver calls against a loaded display module.
//
// One call per line: the operation's name and its arguments in source order. Numbers are decimal
// or 0x hexadecimal, negative allowed; text is "double quoted" with \xNN escapes; a counted string
// may instead be esc:FF, a zero-length string followed by the byte FF; a bitmap is hex bytes. Output variables are
// supplied by the runner and printed after the call as name=value, as are results. '#' starts a comment. Runner
// commands: png FILE, pixel X Y, expect X Y V, card, counters. After every call the screen and the FrameBuffer copy
// must agree wherever the call changed either of them.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "host/vesahost/display_session.h"

namespace host {

// Splits a script line into tokens: words, and "quoted text" kept whole with its quotes.
// A '#' outside quotes ends the line. False with a reason for an unterminated quote.
bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& why);

class ScriptRunner {
public:
    ScriptRunner(DisplaySession& session, std::ostream& out, std::string profile_name);

    // Runs every line; stops at the first error, which error() then describes with its line.
    bool run(std::istream& script);
    bool run_line(const std::string& line);
    const std::string& error() const { return error_; }

private:
    bool runner_command(const std::vector<std::string>& tokens, bool& handled);
    bool call_slot(const std::vector<std::string>& tokens);
    bool fail(const std::string& message);
    void print_new_console_text();
    bool coordinates(const std::string& x_text, const std::string& y_text, int& x, int& y);

    DisplaySession& session_;
    std::ostream& out_;
    std::string profile_name_;
    int line_number_ = 0;
    std::size_t console_shown_ = 0;
    std::string error_;
};

}  // namespace host
