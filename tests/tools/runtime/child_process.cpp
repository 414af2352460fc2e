/*
 * Runs a function or an executable in a forked child, with its standard streams on pipes or on a
 * pseudo-terminal, and collects what it wrote and how it ended. The child first applies the
 * options (environment, working directory, closed descriptors) and then runs the body; the body's
 * return value becomes the exit status. The parent writes the given input, then reads every output
 * descriptor with poll until each reaches its end. If the child stays silent past the safety
 * limit, the parent kills it, and in every case it reaps the child. On a terminal, output and
 * error share one stream, so only `out` is filled.
 */
#include "tests/tools/runtime/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace test_support {

namespace {

// This limit is counted only over idle 100 ms polls, so a child that keeps writing is never killed
// by it; the time spent reading does not add up.
constexpr int SAFETY_LIMIT_MS = 20000;

void prepare_child(const ChildOptions& options) {
    // Names are removed before the pairs are set, so a name that appears in both lists ends up
    // set.
    for (const std::string& name : options.unset) ::unsetenv(name.c_str());
    for (const std::string& pair : options.environment) {
        const std::string::size_type equals = pair.find('=');
        ::setenv(pair.substr(0, equals).c_str(), pair.substr(equals + 1).c_str(), 1);
    }
    // The code 126 tells a failed chdir apart from the body's own codes and from the 127 that
    // run_program returns when execv fails.
    if (!options.directory.empty() && ::chdir(options.directory.c_str()) != 0) ::_exit(126);
    // These descriptors are closed last, after the pipes or terminal are already in place, so a
    // listed descriptor is really missing when the body starts.
    for (int fd : options.closed) ::close(fd);
}

int wait_exit(pid_t pid) {
    int status = 0;
    // Waiting is retried only on EINTR. A child ended by a signal, such as the SIGKILL after a
    // timeout, gives -1.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads every descriptor in `fds` into `sinks` until all are at their end. Returns false when the
// safety limit ran out.
bool drain(std::vector<int> fds, std::vector<std::string*> sinks) {
    int waited = 0;
    while (!fds.empty()) {
        std::vector<pollfd> polls;
        for (int fd : fds) polls.push_back(pollfd{fd, POLLIN, 0});
        const int ready = ::poll(polls.data(), polls.size(), 100);
        if (ready == 0) {
            waited += 100;
            if (waited >= SAFETY_LIMIT_MS) return false;
            continue;
        }
        if (ready < 0 && errno == EINTR) continue;
        // The loop walks from the back so that erasing an entry does not shift the entries not yet
        // visited.
        for (size_t i = polls.size(); i-- > 0;) {
            if (polls[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t got = ::read(fds[i], buffer, sizeof buffer);
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(got));
                continue;
            }
            if (got < 0 && errno == EINTR) continue;
            ::close(fds[i]);
            fds.erase(fds.begin() + static_cast<long>(i));
            sinks.erase(sinks.begin() + static_cast<long>(i));
        }
    }
    return true;
}

ChildResult run_on_terminal(const std::function<int()>& body, const ChildOptions& options) {
    termios settings{};
    // ONLCR makes the terminal turn each newline the child writes into CR LF, so `out` holds what
    // a screen would receive.
    settings.c_iflag = ICRNL;
    settings.c_oflag = OPOST | ONLCR;
    settings.c_cflag = CS8 | CREAD;
    settings.c_lflag = ISIG | ICANON | (options.terminal_echo ? (ECHO | ECHOE | ECHOK) : 0);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VINTR] = 3;
    settings.c_cc[VEOF] = 4;
    settings.c_cc[VERASE] = 127;
    // The terminal is 25 rows by 80 columns.
    winsize size{25, 80, 0, 0};

    // The parent flushes before forking so that its buffered stdio output is not written a second
    // time from the child's copy of the buffers.
    std::fflush(nullptr);
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, &settings, &size);
    if (pid < 0) return ChildResult{};
    if (pid == 0) {
        prepare_child(options);
        ::_exit(body());
    }
    if (!options.input.empty()) {
        // The terminal stays open after the input is written, so a body that reads past the input
        // waits instead of seeing end of file.
        ssize_t ignored = ::write(master, options.input.data(), options.input.size());
        (void)ignored;
    }
    ChildResult result;
    if (!drain({master}, {&result.out})) ::kill(pid, SIGKILL);
    result.exit_code = wait_exit(pid);
    return result;
}

ChildResult run_on_pipes(const std::function<int()>& body, const ChildOptions& options) {
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return ChildResult{};
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return ChildResult{};
    if (pid == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        // Every original pipe end is closed so that the child's descriptors 1 and 2 are the only
        // writers left on out and err; otherwise drain would never see their end.
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
        prepare_child(options);
        ::_exit(body());
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // SIGPIPE is ignored so that, when the child has closed or never read its input, the write
    // below fails instead of killing the test process.
    std::signal(SIGPIPE, SIG_IGN);
    // After the whole input is written, the write end is closed so that the child reads end of
    // file after it.
    ssize_t ignored = ::write(in[1], options.input.data(), options.input.size());
    (void)ignored;
    ::close(in[1]);
    ChildResult result;
    // Both streams are drained together, so a child that fills one pipe while the other is being
    // read is not blocked.
    if (!drain({out[0], err[0]}, {&result.out, &result.err})) ::kill(pid, SIGKILL);
    result.exit_code = wait_exit(pid);
    return result;
}

}  // namespace

ChildResult run_child(const std::function<int()>& body, const ChildOptions& options) {
    return options.terminal ? run_on_terminal(body, options) : run_on_pipes(body, options);
}

ChildResult run_program(const std::string& path, const std::vector<std::string>& arguments,
                        const ChildOptions& options) {
    return run_child(
        [&]() {
            // argv[0] is the path itself, and the list ends with the null pointer that execv
            // requires.
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(path.c_str()));
            for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            ::execv(path.c_str(), argv.data());
            // This is reached only when execv fails; 127 becomes the child's exit code.
            return 127;
        },
        options);
}

}  // namespace test_support
