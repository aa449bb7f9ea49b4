/*
 * Runs a private Xvfb server and drives windows on it by starting xdotool as a child process for
 * each query or input event. The constructor forks Xvfb with -displayfd and reads the display
 * number it writes to a pipe, waiting up to 10 seconds. On success it keeps the server's pid and
 * the ":N" name; otherwise it records a reason in failure_ and leaves pid_ at -1. Every public
 * action goes through xdotool(), which prefixes "env DISPLAY=<name> xdotool", runs the command
 * through start(), reads its output with readFrom() and waits for it to exit. The destructor
 * terminates and reaps the server.
 */
#include "VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <utility>

namespace {

// Reads what a child writes to `fd` until it closes it (or, with `firstLine`, ends a line) or
// `seconds` pass.
std::string readFrom(int fd, double seconds, bool firstLine) {
    std::string text;
    // The deadline is fixed once, so the total wait over several reads is bounded by `seconds`,
    // not each read.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    char buffer[256];
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The remaining time is truncated to whole milliseconds, so under 1 ms left also ends the
        // loop.
        if (left.count() <= 0) break;
        pollfd ready{fd, POLLIN, 0};
        // A return of 0 (timed out) or -1 (error) ends the read with whatever text has come so
        // far.
        if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // A read of 0 means every writer has closed the pipe, which is the usual end when the
        // child exits.
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
        // The check is made per chunk, so `text` can hold more than the first line; callers cut it
        // at the first '\n'.
        if (firstLine && text.find('\n') != std::string::npos) break;
    }
    return text;
}

// Starts `arguments` with its standard output on a new pipe (and stderr to /dev/null);
// answers the child and the pipe's reading end.
pid_t start(const std::vector<std::string>& arguments, int& output) {
    int pipe[2];
    // Both ends close on exec. The child's dup2 copy on stdout does not carry the flag, so the
    // exec'd program keeps only its stdout.
    if (pipe2(pipe, O_CLOEXEC) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipe[1], STDOUT_FILENO);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails; _exit skips the parent's copied atexit handlers and
        // stdio buffers, and 127 makes xdotool() report failure.
        _exit(127);
    }
    // The parent drops its write end before checking the fork, so the reader sees end of file once
    // the child exits, and a failed fork leaks nothing.
    close(pipe[1]);
    if (pid < 0) {
        close(pipe[0]);
        return -1;
    }
    output = pipe[0];
    return pid;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
    // -displayfd makes the server pick a free display number and write it once it takes clients.
    int numberPipe[2];
    // This pipe has no O_CLOEXEC because Xvfb must keep the write end across exec and is told its
    // number with -displayfd.
    if (pipe(numberPipe) != 0) {
        failure_ = "no pipe for the display number";
        return;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(numberPipe[0]);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        // The descriptor is passed as decimal text, for example "5".
        const std::string fd = std::to_string(numberPipe[1]);
        // Width by height by colour depth 24, here "1280x1024x24".
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // Closing the parent's write end lets readFrom see end of file at once if Xvfb exits without
    // writing, rather than waiting the full 10 seconds.
    close(numberPipe[1]);
    const std::string number = pid > 0 ? readFrom(numberPipe[0], 10, true) : "";
    close(numberPipe[0]);
    // Only digits and newlines are accepted, so "3\n" becomes ":3". Empty text means a timeout, an
    // early exit or a failed fork.
    if (pid <= 0 || number.empty() || number.find_first_not_of("0123456789\n") != std::string::npos) {
        failure_ = "Xvfb did not start (scripts/setup installs it)";
        // A server that started but sent no usable number is stopped and reaped, so no child is
        // left running.
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        return;
    }
    pid_ = pid;
    name_ = ":" + number.substr(0, number.find('\n'));
}

VirtualDisplay::~VirtualDisplay() {
    // A display that never started has pid_ -1 and nothing to stop.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

bool VirtualDisplay::xdotool(const std::vector<std::string>& arguments, std::string* firstLine,
                             std::string* all) const {
    // env sets DISPLAY only for the xdotool child and leaves this process's environment unchanged.
    std::vector<std::string> command{"env", "DISPLAY=" + name_, "xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    int out = -1;
    const pid_t pid = start(command, out);
    if (pid < 0) return false;
    // Output is read until xdotool closes its stdout or 15 seconds pass. The waitpid below then
    // blocks until the child exits in either case.
    std::string text = readFrom(out, 15, false);
    close(out);
    int status = 0;
    waitpid(pid, &status, 0);
    // With no newline, find gives npos and the whole text is kept.
    if (firstLine) *firstLine = text.substr(0, text.find('\n'));
    if (all) *all = text;
    // A child killed by a signal or exiting non-zero counts as failure.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string VirtualDisplay::findWindow(const std::string& title, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::string window;
    // The anchored pattern matches the whole title. A failed or empty search is retried every 100
    // ms, and the first output line is the first matching window.
    while (!xdotool({"search", "--name", "^" + title + "$"}, &window) || window.empty()) {
        // The deadline is checked only after a failed search, so even `seconds` of 0 makes one
        // attempt.
        if (std::chrono::steady_clock::now() > deadline) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return window;
}

std::optional<VirtualDisplay::Geometry> VirtualDisplay::geometry(const std::string& window) const {
    // --shell prints WINDOW=, X=, Y=, WIDTH=, HEIGHT= and SCREEN= lines.
    std::string text;
    if (!xdotool({"getwindowgeometry", "--shell", window}, nullptr, &text)) return std::nullopt;
    Geometry found;
    int fields = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        // atoi gives 0 for a value that is not a number, which still counts as a field.
        const int value = std::atoi(line.c_str() + equals + 1);
        // Only X, Y, WIDTH and HEIGHT are stored; the WINDOW and SCREEN lines are skipped.
        for (auto [name, into] :
             {std::pair{"X", &found.x}, {"Y", &found.y}, {"WIDTH", &found.width}, {"HEIGHT", &found.height}})
            if (key == name) {
                *into = value;
                ++fields;
            }
    }
    // Each matched key adds one, so a geometry is answered only when four of them were read.
    if (fields != 4) return std::nullopt;
    return found;
}

bool VirtualDisplay::focus(const std::string& window) { return xdotool({"windowfocus", window}); }

bool VirtualDisplay::click(const std::string& window, int x, int y) {
    // The click is sent only after the pointer move succeeded; the coordinates are relative to the
    // window.
    return xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)}) && xdotool({"click", "1"});
}

bool VirtualDisplay::drag(const std::string& window, int x, int y, int dx, int dy) {
    if (!xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y)}) ||
        !xdotool({"mousedown", "1"}))
        return false;
    // The pointer moves in 12 steps, using integer division. For example, with dx 100, step 1 adds
    // 8 and step 12 adds exactly 100. A failed intermediate move is ignored.
    constexpr int steps = 12;
    for (int step = 1; step <= steps; ++step)
        xdotool({"mousemove", "--window", window, std::to_string(x + dx * step / steps),
                 std::to_string(y + dy * step / steps)});
    return xdotool({"mouseup", "1"});
}

// A 40 ms delay between keys.
bool VirtualDisplay::type(const std::string& text) { return xdotool({"type", "--delay", "40", text}); }
