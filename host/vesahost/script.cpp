/*
 * Runs a script line by line, splitting each line into tokens. A line is either handled as a
 * runner command (png, pixel, expect, card, fit_window, counters) or used as a call to the driver
 * slot of that name. run_line counts lines so that fail can prefix the line number. runner_command
 * reports through handled whether it took the line, and anything it leaves goes to call_slot.
 * console_shown_ and transform_ carry state from one line to the next, and the first failure stops
 * run with its message kept in error_.
 */
#include "host/vesahost/script.h"

#include <algorithm>
#include <istream>
#include <ostream>

#include "host/vesahost/dos_replay.h"
#include "host/vesahost/picture.h"
#include "host/vesahost/slots.h"

namespace host {

// A quoted token keeps its quotes and its backslash escapes unprocessed, and parse_quoted turns it
// into bytes later. Example: a"b stays one word, and "x y" is one token.
bool tokenize(const std::string& line, std::vector<std::string>& tokens, std::string& why) {
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // A '#' only starts a comment here, between tokens. Inside quotes it is copied as part of
        // the text.
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        std::string token;
        if (c == '"') {
            token += c;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                token += line[i];
                // The character after a backslash is copied without inspection, so an escaped
                // quote does not close the text. A backslash as the line's last character leaves
                // the text unclosed.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    token += line[++i];
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                ++i;
            }
            if (!closed) {
                why = "text without its closing double quote";
                return false;
            }
        } else {
            // A bare word stops at whitespace or '#', so abc#x yields abc and the rest is a
            // comment. Every token pushed has at least one character, which later front() calls
            // rely on.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
                token += line[i++];
            }
        }
        tokens.push_back(token);
    }
    return true;
}

ScriptRunner::ScriptRunner(DisplaySession& session, std::ostream& out, std::string profile_name)
    : session_(session), out_(out), profile_name_(std::move(profile_name)) {
    // Prints whatever text is already on the console when the runner is built, so the first call's
    // output shows only that call's text.
    print_new_console_text();
}

bool ScriptRunner::run(std::istream& script) {
    std::string line;
    while (std::getline(script, line)) {
        if (!run_line(line)) return false;
    }
    return true;
}

bool ScriptRunner::fail(const std::string& message) {
    // Keeps only the latest message, prefixed with the current line number; it always returns
    // false so callers can write return fail(...).
    error_ = "line " + std::to_string(line_number_) + ": " + message;
    return false;
}

void ScriptRunner::print_new_console_text() {
    const std::string& console = session_.machine().console();
    // Only text added since the last print is written. If the console got shorter, nothing is
    // printed and the mark drops to the new length.
    if (console.size() > console_shown_) out_ << console.substr(console_shown_);
    console_shown_ = console.size();
}

bool ScriptRunner::run_line(const std::string& line) {
    ++line_number_;
    std::vector<std::string> tokens;
    std::string why;
    if (!tokenize(line, tokens, why)) return fail(why);
    // Blank lines and comment-only lines succeed without doing anything.
    if (tokens.empty()) return true;
    bool handled = false;
    const bool ok = runner_command(tokens, handled);
    if (handled) return ok;
    return call_slot(tokens);
}

bool ScriptRunner::coordinates(const std::string& x_text, const std::string& y_text, int& x, int& y) {
    long long lx = 0, ly = 0;
    // The coordinates are parsed as long long and range-checked before narrowing to int, so a huge
    // value cannot wrap into range.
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
    // handled starts true, so every failing branch of a runner command also keeps the line from
    // reaching call_slot. Only the final fall-through clears it.
    handled = true;
    // The size is at least 1 because run_line returns early on an empty token list.
    const std::size_t arguments = tokens.size() - 1;
    if (command == "png") {
        if (arguments != 1) return fail("png takes one file name");
        std::string path = tokens[1], why;
        // A quoted path is unescaped; a bare word is used as written.
        if (path.front() == '"' && !parse_quoted(tokens[1], path, why)) return fail(why);
        const auto picture = screen_picture(session_);
        if (!picture) return fail("no display is open: nothing to save");
        // With a replay attached, the dump is recorded before the file is written.
        if (DosReplay* replay = session_.dos_replay()) replay->record_dump(session_);
        std::string error;
        // A failed write turns into fail(error), so the command returns false with the writer's
        // message.
        return write_png(*picture, path, error) || fail(error);
    }
    if (command == "pixel" || command == "expect") {
        if (arguments != (command == "pixel" ? 2u : 3u)) {
            return fail(command == "pixel" ? "pixel takes X Y" : "expect takes X Y VALUE");
        }
        int x = 0, y = 0;
        if (!coordinates(tokens[1], tokens[2], x, y)) return false;
        const int value = session_.screen_pixel(x, y);
        // Only pixel is recorded here. expect is recorded after its VALUE parses, further down.
        if (DosReplay* replay = session_.dos_replay()) {
            if (command == "pixel") replay->record_pixel(x, y);
        }
        if (command == "pixel") {
            out_ << "pixel=" << value << "\n";
            return true;
        }
        long long expected = 0;
        if (!parse_number(tokens[3], expected)) return fail("expect takes a number as VALUE");
        // The recorded value is narrowed to int, but the comparison below uses the full parsed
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
        // std::dec restores decimal output after the mode is printed in hex.
        out_ << "card=" << profile_name_ << " mode=0x" << std::hex << m.current_mode() << std::dec
             << " window_a=" << m.window_position(0) << " window_b=" << m.window_position(1) << "\n";
        return true;
    }
    if (command == "fit_window") return fit_window(tokens);
    if (command == "counters") {
        const pc::Counters& c = session_.machine().counters();
        out_ << "window_sets_int10=" << c.window_sets_int10 << " window_sets_function=" << c.window_sets_function
             << " xms_moves=" << c.xms_moves << " xms_bytes_moved=" << c.xms_bytes_moved << "\n";
        return true;
    }
    // Tells run_line to try the tokens as a slot call instead.
    handled = false;
    return true;
}

// Shows a world rectangle as large as it fits, centred, as the CAD program's "zoom all" does: the
// smallest whole scale at which it fits, then the window, offset and scale (and the same 32-bit
// window) set through the driver's own calls.
bool ScriptRunner::fit_window(const std::vector<std::string>& tokens) {
    if (tokens.size() != 5) return fail("fit_window takes X_LOW Y_LOW X_HIGH Y_HIGH");
    long long v[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Each coordinate must fit a signed 16-bit word, because set_window and set_screen_offset
        // take word-sized values.
        if (!parse_number(tokens[i + 1], v[i]) || v[i] < -32768 || v[i] > 32767) {
            return fail("fit_window takes four world coordinates from -32768 to 32767");
        }
    }
    if (v[2] < v[0] || v[3] < v[1]) return fail("fit_window needs X_LOW <= X_HIGH and Y_LOW <= Y_HIGH");
    if (!session_.display_open()) return fail("no display is open: call open_display first");
    // The bounds are inclusive, hence +1: 0..1999 is 2000 world units wide.
    const long long world_w = v[2] - v[0] + 1, world_h = v[3] - v[1] + 1;
    const long long width = session_.width(), height = session_.height();
    // This takes the smallest whole scale at which both sides fit, using ceiling division.
    // Example: 2000x1000 world units on a 640x480 screen gives max(1, 4, 3) = 4. A world smaller
    // than the screen gets scale 1.
    const long long scale = std::max({1LL, (world_w + width - 1) / width, (world_h + height - 1) / height});
    // These are the screen pixels the world occupies at that scale: (1999/4)+1 = 500 by (999/4)+1
    // = 250, leaving offsets of 70 and 115 to centre it.
    const long long shown_w = (world_w - 1) / scale + 1, shown_h = (world_h - 1) / scale + 1;
    const auto word = [](long long n) { return static_cast<std::int16_t>(n); };
    const vesadisp::EntryTable& t = session_.table();
    t.set_scale(static_cast<std::uint16_t>(scale));
    t.set_window(word(v[0]), word(v[1]), word(v[2]), word(v[3]));
    t.set_screen_offset(word((width - shown_w) / 2), word((height - shown_h) / 2));
    t.set_long_window(static_cast<std::int32_t>(v[0]), static_cast<std::int32_t>(v[1]), static_cast<std::int32_t>(v[2]),
                      static_cast<std::int32_t>(v[3]), static_cast<std::int32_t>(scale));
    // The transform records the same low corner, centring offsets and scale that were just passed
    // to the driver.
    transform_ = WorldTransform{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>((width - shown_w) / 2),
                                static_cast<int>((height - shown_h) / 2), static_cast<int>(scale)};
    out_ << "scale=" << scale << "\n";
    return true;
}

// Keeps the host's idea of the world transform in step with the calls that set it.
void ScriptRunner::follow_transform(const std::vector<std::string>& tokens) {
    long long a = 0, b = 0;
    const std::string& name = tokens[0];
    // A scale below 2 is kept as 1, so to_world never multiplies by zero or a negative value.
    if (name == "set_scale" && tokens.size() == 2 && parse_number(tokens[1], a)) {
        transform_.scale = a > 1 ? static_cast<int>(a) : 1;
    } else if (name == "set_window" && tokens.size() == 5 && parse_number(tokens[1], a) && parse_number(tokens[2], b)) {
        // The values are truncated to 16 bits, the way the driver's word arguments would be.
        transform_.x_low = static_cast<std::int16_t>(a);
        transform_.y_low = static_cast<std::int16_t>(b);
    } else if (name == "set_screen_offset" && tokens.size() == 3 && parse_number(tokens[1], a) &&
               parse_number(tokens[2], b)) {
        transform_.offset_x = static_cast<std::int16_t>(a);
        transform_.offset_y = static_cast<std::int16_t>(b);
    }
}

bool ScriptRunner::call_slot(const std::vector<std::string>& tokens) {
    const Slot* slot = find_slot(tokens[0]);
    if (slot == nullptr) return fail("unknown operation '" + tokens[0] + "' (operations are the driver's slot names)");

    // The before-pictures are taken only while checking is on; when it is off they stay empty.
    std::optional<Picture> screen_before, copy_before;
    if (checking_) {
        screen_before = screen_picture(session_);
        copy_before = copy_picture(session_);
    }

    CallContext context(session_, std::vector<std::string>(tokens.begin() + 1, tokens.end()));
    // The usage text is built from the slot's own argument names and appended to any error message
    // from the call.
    std::string usage = slot->name;
    for (const std::string& a : slot->script_arguments) usage += " " + a;
    try {
        slot->call(context);
    } catch (const std::exception& e) {
        // An exception is turned into a context error, so thrown and reported failures go through
        // the same path below.
        context.fail(e.what());
    }
    if (!context.error().empty()) {
        // Host memory is released on the failure path as well as after a successful call.
        session_.release_host_memory();
        return fail(context.error() + " (usage: " + usage + ")");
    }
    // Console text the call produced is printed before its output variables.
    print_new_console_text();
    const std::vector<std::string> outputs = context.read_outputs();
    // Outputs go on one space-separated line, and the newline is written only if there was at
    // least one.
    for (std::size_t i = 0; i < outputs.size(); ++i) out_ << (i ? " " : "") << outputs[i];
    if (!outputs.empty()) out_ << "\n";
    session_.release_host_memory();
    // The transform follows only calls that succeeded, since failures have already returned.
    follow_transform(tokens);
    if (!checking_) return true;

    const auto screen_after = screen_picture(session_);
    const auto copy_after = copy_picture(session_);
    // If a display was missing before or after the call, the comparison is skipped rather than
    // failed.
    if (screen_before && copy_before && screen_after && copy_after) {
        if (const auto p = first_changed_difference(*screen_before, *copy_before, *screen_after, *copy_after)) {
            return fail("after " + slot->name + " the screen and the frame-buffer copy differ at (" +
                        std::to_string(p->x) + ", " + std::to_string(p->y) + "): screen " +
                        std::to_string(screen_after->at(p->x, p->y)) + ", copy " +
                        std::to_string(copy_after->at(p->x, p->y)));
        }
    }
    return true;
}

}  // namespace host
