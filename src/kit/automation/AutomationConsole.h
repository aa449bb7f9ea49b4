#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "kit/automation/AutomationCommand.h"
#include "kit/foundation/Json.h"
#include "kit/foundation/TimerHandle.h"

namespace kit {

class LineReader;
class Window;

// The automation console: command lines in, one JSON answer line out per command, in order.
// Commands act on the key window as a person would (tap a text, type, scroll, pull to refresh,
// switch tabs, go back) and on the application (open an inbound address, foreground,
// background, quit). A malformed, unknown or overlong command answers {"ok": false, "error": ...}
// and changes nothing: only quit and the end of input end the session. Lines are handled one at
// a time on the main run loop; `wait` holds the lines behind it until its time has passed on the
// run-loop clock.
class AutomationConsole : public std::enable_shared_from_this<AutomationConsole> {
public:
    // `writeLine` receives each answer (without newline); `quit` runs after the answer to quit
    // and at the end of input.
    AutomationConsole(std::function<void(const std::string&)> writeLine, std::function<void()> quit);
    ~AutomationConsole();

    // Reads commands from standard input on a thread of its own and answers on standard output.
    static std::shared_ptr<AutomationConsole> startOnStandardStreams(std::function<void()> quit);

    // Queues one command line (main thread).
    void receive(std::string line);

private:
    void processNext();
    // Runs one command; `done` gets its answer (now, or later for wait).
    void execute(const AutomationCommand& command, std::function<void(Json)> done);
    void finish(Json answer);

    std::function<void(const std::string&)> writeLine_;
    std::function<void()> quit_;
    std::deque<std::string> pending_;
    bool busy_ = false;
    bool quitting_ = false;
    TimerHandle waitTimer_;
    std::unique_ptr<LineReader> reader_;
};

}  // namespace kit
