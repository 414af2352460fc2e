/*
 * Runs a text script of driver calls. Each line is tokenized and tried first as a runner command,
 * then as one of the view commands held in view_, and last as a driver slot call. view_ is built
 * with callbacks to this runner's call_slot and fail, so slots it calls and errors it raises go
 * through the same output, line numbering and error_ as direct lines. Every slot call passes its
 * arguments through view_, prints console text and outputs, releases host memory, lets view_
 * follow the transform, and, while checking_ is on, is bracketed by a ScreenCopyCheck.
 */
#include "host/vesahost/script_runner.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "host/vesahost/dos_replay.h"
#include "host/vesahost/picture.h"
#include "host/vesahost/screen_copy_check.h"
#include "host/vesahost/script_syntax.h"
#include "host/vesahost/slot_table.h"

namespace host {

// The lambdas capture this, so view_ calls back into this runner object for its whole lifetime.
ScriptRunner::ScriptRunner(DisplaySession& session, std::ostream& out, std::string profile_name)
    : session_(session),
      out_(out),
      profile_name_(std::move(profile_name)),
      view_(
          session, [this](std::vector<std::string> tokens) { return call_slot(std::move(tokens)); },
          [this](const std::string& message) { return fail(message); }) {
    // Prints text already on the console before the first line runs.
    print_new_console_text();
}

bool ScriptRunner::run(std::istream& script) {
    std::string line;
    while (std::getline(script, line)) {
        if (!run_line(line)) return false;
    }
    return true;
}

// Only the latest message is kept, prefixed with the current line number; the function always
// returns false.
bool ScriptRunner::fail(const std::string& message) {
    error_ = "line " + std::to_string(line_number_) + ": " + message;
    return false;
}

void ScriptRunner::print_new_console_text() {
    const std::string& console = session_.machine().console();
    // Only text added since the last print is written, and console_shown_ records how far output
    // has reached.
    if (console.size() > console_shown_) out_ << console.substr(console_shown_);
    console_shown_ = console.size();
}

bool ScriptRunner::run_line(const std::string& line) {
    ++line_number_;
    std::vector<std::string> tokens;
    std::string why;
    // Blank and comment-only lines yield no tokens and succeed at the next check.
    if (!tokenize(line, tokens, why)) return fail(why);
    if (tokens.empty()) return true;
    bool handled = false;
    const bool ok = runner_command(tokens, handled);
    if (handled) return ok;
    return call_slot(tokens);
}

bool ScriptRunner::coordinates(const std::string& x_text, const std::string& y_text, int& x, int& y) {
    long long lx = 0, ly = 0;
    // The values are parsed as long long and range-checked before narrowing, so large inputs
    // cannot wrap.
    if (!parse_number(x_text, lx) || !parse_number(y_text, ly)) return fail("pixel coordinates must be numbers");
    if (!session_.display_open()) return fail("no display is open: call open_display first");
    if (lx < 0 || ly < 0 || lx >= session_.width() || ly >= session_.height()) {
        return fail("pixel (" + x_text + ", " + y_text + ") is outside the " + std::to_string(session_.width()) + "x" +
                    std::to_string(session_.height()) + " screen");
    }
    x = static_cast<int>(lx);
    y = static_cast<int>(ly);
    return true;
}

bool ScriptRunner::runner_command(const std::vector<std::string>& tokens, bool& handled) {
    const std::string& command = tokens[0];
    // handled stays true for every recognized command, including failing ones; only the final
    // fall-through clears it.
    handled = true;
    const std::size_t arguments = tokens.size() - 1;
    if (command == "png") {
        if (arguments != 1) return fail("png takes one file name");
        std::string path = tokens[1], why;
        // A quoted path is unescaped; a bare word is used as written.
        if (path.front() == '"' && !parse_quoted(tokens[1], path, why)) return fail(why);
        const auto picture = screen_picture(session_);
        if (!picture) return fail("no display is open: nothing to save");
        if (DosReplay* replay = session_.dos_replay()) replay->record_dump(session_);
        std::string error;
        // A failed write becomes fail(error), returning false.
        return write_png(*picture, path, error) || fail(error);
    }
    if (command == "pixel" || command == "expect") {
        if (arguments != (command == "pixel" ? 2u : 3u)) {
            return fail(command == "pixel" ? "pixel takes X Y" : "expect takes X Y VALUE");
        }
        int x = 0, y = 0;
        if (!coordinates(tokens[1], tokens[2], x, y)) return false;
        const int value = session_.screen_pixel(x, y);
        if (DosReplay* replay = session_.dos_replay()) {
            if (command == "pixel") replay->record_pixel(x, y);
        }
        if (command == "pixel") {
            out_ << "pixel=" << value << "\n";
            return true;
        }
        long long expected = 0;
        if (!parse_number(tokens[3], expected)) return fail("expect takes a number as VALUE");
        // The recorded value is narrowed to int, while the comparison below uses the full parsed
        // number.
        if (DosReplay* replay = session_.dos_replay()) replay->record_expect(x, y, static_cast<int>(expected));
        if (value != expected) {
            return fail("expected pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") to be " +
                        std::to_string(expected) + ", found " + std::to_string(value));
        }
        return true;
    }
    if (command == "card") {
        pc::Machine& m = session_.machine();
        out_ << "card=" << profile_name_ << " mode=0x" << std::hex << m.current_mode() << std::dec
             << " window_a=" << m.window_position(0) << " window_b=" << m.window_position(1) << "\n";
        return true;
    }
    // View commands are tested after card and before stopwatch and counters.
    if (view_.is_command(command)) return view_.run(tokens);
    if (command == "stopwatch") return stopwatch(tokens);
    if (command == "counters") {
        const pc::Counters& c = session_.machine().counters();
        out_ << "window_sets_int10=" << c.window_sets_int10 << " window_sets_function=" << c.window_sets_function
             << " xms_moves=" << c.xms_moves << " xms_bytes_moved=" << c.xms_bytes_moved << "\n";
        return true;
    }
    handled = false;
    return true;
}

bool ScriptRunner::stopwatch(const std::vector<std::string>& tokens) {
    // Exactly one argument is accepted, and it must be start or stop.
    const bool start = tokens.size() == 2 && tokens[1] == "start";
    if (!start && !(tokens.size() == 2 && tokens[1] == "stop")) return fail("stopwatch takes start or stop");
    // Both start and stop are recorded in the replay when one is attached.
    if (DosReplay* replay = session_.dos_replay()) replay->record_stopwatch(start ? call_list::START : call_list::STOP);
    const pc::Counters& c = session_.machine().counters();
    if (start) {
        // start copies the whole counter set, and stop reports each counter's growth since then.
        stopwatch_start_ = c;
        return true;
    }
    const pc::Counters& s = stopwatch_start_;
    // Positionings from both sources are summed. Example: 3+5 at start and 10+9 at stop prints 11.
    out_ << "stopwatch window_sets="
         << c.window_sets_int10 + c.window_sets_function - s.window_sets_int10 - s.window_sets_function
         << " xms_moves=" << c.xms_moves - s.xms_moves << " xms_bytes_moved=" << c.xms_bytes_moved - s.xms_bytes_moved
         << "\n";
    return true;
}

bool ScriptRunner::call_slot(std::vector<std::string> tokens) {
    // Every argument passes through view_argument before the slot is looked up, so a bad argument
    // is reported even for an unknown operation. tokens is a local copy, so this cannot touch the
    // caller's vector.
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        if (!view_.view_argument(tokens[i])) return false;
    }
    const Slot* slot = find_slot(tokens[0]);
    if (slot == nullptr) return fail("unknown operation '" + tokens[0] + "' (operations are the driver's slot names)");

    // The check is local to this call, so pictures from one call never carry over to the next.
    ScreenCopyCheck check;
    if (checking_) check.before(session_);

    CallContext context(session_, std::vector<std::string>(tokens.begin() + 1, tokens.end()));
    std::string usage = slot->name;
    for (const std::string& a : slot->script_arguments) usage += " " + a;
    try {
        slot->call(context);
    } catch (const std::exception& e) {
        context.fail(e.what());
    }
    if (!context.error().empty()) {
        // Host memory is released on failure as well as on success.
        session_.release_host_memory();
        return fail(context.error() + " (usage: " + usage + ")");
    }
    print_new_console_text();
    const std::vector<std::string> outputs = context.read_outputs();
    for (std::size_t i = 0; i < outputs.size(); ++i) out_ << (i ? " " : "") << outputs[i];
    if (!outputs.empty()) out_ << "\n";
    session_.release_host_memory();
    // The transform follows only calls that succeeded.
    view_.follow_transform(tokens);
    if (!checking_) return true;

    const std::string difference = check.after(session_, slot->name);
    // A non-empty description from after becomes this line's error.
    return difference.empty() || fail(difference);
}

}  // namespace host
