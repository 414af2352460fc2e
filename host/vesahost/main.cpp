// vesahost: loads a display driver module into a virtual PC and runs a script of driver calls
// against it, or the embedded demo scene; the final screen can be saved as a PNG.
#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "display/core/builds.h"
#include "host/vesahost/demo_script.h"
#include "host/vesahost/display_session.h"
#include "host/vesahost/dos_replay.h"
#include "host/vesahost/live_window.h"
#include "host/vesahost/picture.h"
#include "host/vesahost/script_runner.h"

namespace {

// Filled by CLI11 in main; an empty string means the option was not given.
struct Options {
    std::string mode = "640x480";  // the first build
    std::string card = "default";
    std::uint16_t magic = 0xA55B;
    std::string png;
    std::string script;
    std::string emit_calls;  // the call list for VDHOST.EXE
    std::string dump;        // the screen in raw form
    bool list_cards = false;
    bool window = false;
    int zoom = 1;
    int delay_ms = 0;
};

// Exit codes: 1 when the script, its DOS files, its PNG or the printed output fail; 2 for bad
// options, no display for --window, an unreadable script or a module that does not load.
constexpr int EXIT_SCRIPT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

// Gives e.g. "800x600" for a build 800 wide and 600 high; parse_mode matches --mode against
// exactly this text.
std::string mode_name(const vesadisp::BuildConstants& build) {
    return std::to_string(build.screen_width) + "x" + std::to_string(build.screen_height);
}

// "640x480, 800x600, ..." from the driver's table of builds.
std::string mode_names() {
    std::string names;
    for (const vesadisp::BuildConstants& build : vesadisp::BUILDS) {
        if (!names.empty()) names += ", ";
        names += mode_name(build);
    }
    return names;
}

// Only the width comes back, as that is what load_display_module takes; the match is exact, so
// "640X480" is rejected.
bool parse_mode(const std::string& text, std::uint16_t& width) {
    for (const vesadisp::BuildConstants& build : vesadisp::BUILDS) {
        if (text == mode_name(build)) {
            width = build.screen_width;
            return true;
        }
    }
    return false;
}

void list_cards() {
    for (const pc::MachineProfile& p : pc::machine_profiles()) std::cout << p.name << "  " << p.description << "\n";
}

// Far more than any script of driver calls; keeps an endless input (/dev/zero) from eating memory.
constexpr std::size_t MAX_SCRIPT_BYTES = 16u << 20;

bool script_read_error(const std::string& name, const std::string& why) {
    std::cerr << "vesahost: cannot read the script " << name << ": " << why << "\n";
    return false;
}

// Reads all of descriptor `fd` into `text`, up to MAX_SCRIPT_BYTES.
bool read_all(int fd, const std::string& name, std::string& text) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read of 0 is end of file; the loop ends only here or on an error.
        if (n == 0) return true;
        if (n < 0) {
            // A read cut short by a signal is tried again instead of failing.
            if (errno == EINTR) continue;
            return script_read_error(name, std::strerror(errno));
        }
        // Checked before appending, so text never grows past 16 MiB: once that much is read, any
        // further bytes fail.
        if (text.size() + static_cast<std::size_t>(n) > MAX_SCRIPT_BYTES) {
            return script_read_error(name, "it is longer than 16 MB; split it into smaller scripts");
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

// The script text: the named file, standard input for "-", or the demo scene.
bool read_script(const Options& options, std::string& text) {
    if (options.script.empty()) {
        // No script argument runs the built-in demo scene.
        text = host::DEMO_SCRIPT;
        return true;
    }
    if (options.script == "-") return read_all(STDIN_FILENO, "from standard input", text);
    const int fd = ::open(options.script.c_str(), O_RDONLY);
    if (fd < 0) return script_read_error(options.script, std::strerror(errno));
    // The descriptor is closed whether or not reading succeeded.
    const bool read = read_all(fd, options.script, text);
    ::close(fd);
    return read;
}

bool write_dos_files(const Options& options, const host::DisplaySession& session, host::DosReplay& replay) {
    // finish must come before writing, as the header of DosReplay requires.
    replay.finish(session);
    std::string error;
    // The call list is written first; if it fails the dump is not attempted, and either failure
    // leaves its message in error.
    if ((!options.emit_calls.empty() && !replay.write_call_list(options.emit_calls, options.magic, error)) ||
        (!options.dump.empty() && !replay.write_dump(options.dump, error))) {
        std::cerr << "vesahost: " << error << "\n";
        return false;
    }
    return true;
}

// Where 's' in the window saves: --png without its ".png", numbered; vesahost-N.png without --png.
std::string png_prefix(const std::string& png) {
    if (png.empty()) return "vesahost";
    const std::string suffix = ".png";
    // Strips only a trailing ".png" with something before it: "shot.png" gives "shot", while
    // ".png" alone or "shot.PNG" stays whole.
    if (png.size() > suffix.size() && png.compare(png.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return png.substr(0, png.size() - suffix.size());
    }
    return png;
}

// The script drawn call by call in a live window, which then stays open for the mouse and keys.
int run_in_window(const Options& options, host::DisplaySession& session, host::ScriptRunner& runner,
                  std::istream& lines) {
    // The options in LiveWindowOptions order: zoom, delay, then the prefix for 's'.
    host::LiveWindow window(session, {options.zoom, options.delay_ms, png_prefix(options.png)});
    if (!window.ok()) {
        std::cerr << "vesahost: " << window.error() << "\n";
        return EXIT_USAGE;
    }
    std::string line;
    while (std::getline(lines, line)) {
        // Lines run one at a time so the window can show the screen after each; a failing line
        // stops the run with exit code 1.
        if (!runner.run_line(line)) {
            std::cerr << "vesahost: " << (options.script.empty() ? "demo" : options.script) << ", " << runner.error()
                      << "\n";
            return EXIT_SCRIPT_FAILED;
        }
        // Closing the window or 'q' during the script ends the program with 0, skipping interact.
        if (!window.show() || !window.pause()) return 0;
    }
    window.interact(runner.transform(), std::cout);
    return 0;
}

int run(const Options& options) {
    std::uint16_t width = 0;
    // Mode, card and display are all checked before the script is read or a module loaded, each
    // failing with exit code 2.
    if (!parse_mode(options.mode, width)) {
        std::cerr << "vesahost: unknown mode " << options.mode << "; the builds are " << mode_names() << "\n";
        return EXIT_USAGE;
    }
    const pc::MachineProfile* profile = pc::find_profile(options.card);
    if (profile == nullptr) {
        std::cerr << "vesahost: unknown card profile " << options.card << "; --list-cards shows them\n";
        return EXIT_USAGE;
    }
    std::string why;
    if (options.window && !host::LiveWindow::available(why)) {
        std::cerr << "vesahost: " << why << "\n";
        return EXIT_USAGE;
    }
    std::string script;
    if (!read_script(options, script)) return EXIT_USAGE;
    std::string error;
    // Empty on failure, with the reason in error.
    const auto module = host::load_display_module(width, error);
    if (!module) {
        std::cerr << "vesahost: " << error << "\n";
        return EXIT_USAGE;
    }

    host::DisplaySession session(*module, *profile, options.magic);
    host::DosReplay replay;
    // The replay is attached only when a DOS file was asked for; otherwise the session records
    // nothing.
    const bool for_dos = !options.emit_calls.empty() || !options.dump.empty();
    if (for_dos) session.set_dos_replay(&replay);
    host::ScriptRunner runner(session, std::cout, profile->name);
    std::istringstream lines(script);
    // With --window the run ends in run_in_window, so the DOS files and the final PNG below are
    // written only without it.
    if (options.window) return run_in_window(options, session, runner, lines);
    if (!runner.run(lines)) {
        std::cerr << "vesahost: " << (options.script.empty() ? "demo" : options.script) << ", " << runner.error()
                  << "\n";
        return EXIT_SCRIPT_FAILED;
    }
    // The DOS files come before the PNG, and a failure there skips the PNG.
    if (for_dos && !write_dos_files(options, session, replay)) return EXIT_SCRIPT_FAILED;
    if (!options.png.empty()) {
        // Empty once close_display has run, which is why the message suggests a png line before
        // it.
        const auto picture = host::screen_picture(session);
        if (!picture) {
            std::cerr << "vesahost: no display is open at the end of the script, so there is no screen to save"
                         " (put 'png FILE' before close_display)\n";
            return EXIT_SCRIPT_FAILED;
        }
        if (!host::write_png(*picture, options.png, error)) {
            std::cerr << "vesahost: " << error << "\n";
            return EXIT_SCRIPT_FAILED;
        }
        std::cout << "screen saved to " << options.png << "\n";
    }
    return 0;
}

// The printed results are the script's output: losing them (a full disk, a closed pipe) is a failure.
bool results_written() {
    // Flushing makes an error in buffered output show now; strerror(errno) reports whatever errno
    // the failed write left.
    std::cout.flush();
    if (std::cout) return true;
    std::cerr << "vesahost: cannot write the results to standard output: " << std::strerror(errno)
              << "; check the free space or where the output goes\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Runs the display driver in a virtual PC: a script of driver calls, or the demo scene."};
    app.add_option("--mode", options.mode, "resolution build: " + mode_names())->capture_default_str();
    app.add_option("--card", options.card, "machine profile (card and memory), see --list-cards")
        ->capture_default_str();
    app.add_option("--magic", options.magic, "host_magic of the DriverLink (0xA55A: no banner)");
    app.add_option("--png", options.png, "save the final screen as a PNG file");
    app.add_option("--emit-calls", options.emit_calls, "write the script's calls as a call list for VDHOST.EXE");
    app.add_option("--dump", options.dump,
                   "write the screen (at the last png, or at the end while a display is open) as raw bytes");
    app.add_flag("--window", options.window,
                 "show the screen in a window while the script runs, then move the pointer with the mouse"
                 " ('c' crosshair, 's' save a PNG, 'q' quit)");
    app.add_option("--zoom", options.zoom, "window pixels per screen pixel (with --window)")->check(CLI::Range(1, 8));
    app.add_option("--delay", options.delay_ms, "milliseconds to wait after every call (with --window)")
        ->check(CLI::Range(0, 10000));
    app.add_flag("--list-cards", options.list_cards, "list the machine profiles and exit");
    app.add_option("script", options.script, "script of driver calls ('-' for standard input); default: the demo");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help or the parse error; a help request keeps 0, any parse error
        // becomes 2.
        return app.exit(e) == 0 ? 0 : EXIT_USAGE;
    }
    if (options.list_cards) {
        list_cards();
        // --list-cards ignores every other option.
        return results_written() ? 0 : EXIT_SCRIPT_FAILED;
    }
    // Starts as failure, so an exception out of run exits with 1.
    int code = EXIT_SCRIPT_FAILED;
    try {
        code = run(options);
    } catch (const std::exception& e) {
        std::cerr << "vesahost: " << e.what() << "\n";
    }
    // Even a successful run exits with 1 when its printed results could not be written.
    return results_written() ? code : EXIT_SCRIPT_FAILED;
}
