/*
 * Runs commands read from standard input one at a time and writes one JSON answer line for each to
 * standard output. The LineReader's callbacks only post to the main run loop, where receive queues
 * each line. processNext parses the queued lines in order and starts one command, and busy_ holds
 * the rest until finish writes that command's answer and resumes. Quit clears the queue, answers,
 * calls the quit callback and makes the console ignore all later lines. End of input is queued as
 * a quit line behind the lines already waiting.
 */
#include "kit/automation/AutomationConsole.h"

#include <unistd.h>

#include <cstdio>

#include "kit/automation/AutomationDriver.h"
#include "kit/automation/LineReader.h"
#include "kit/foundation/RunLoop.h"

namespace kit {
namespace {

Json failure(const std::string& reason) {
    Json answer;
    answer["ok"] = false;
    answer["error"] = reason;
    return answer;
}

// One answer line. Answers repeat what they were sent, which need not be valid UTF-8 (a line
// cut inside a character): such bytes are shown as U+FFFD instead of failing the answer.
std::string answerLine(const Json& answer) { return answer.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

AutomationConsole::AutomationConsole(std::function<void(const std::string&)> writeLine, std::function<void()> quit)
    : writeLine_(std::move(writeLine)), quit_(std::move(quit)) {}

AutomationConsole::~AutomationConsole() = default;

std::shared_ptr<AutomationConsole> AutomationConsole::startOnStandardStreams(std::function<void()> quit) {
    auto console = std::make_shared<AutomationConsole>(
        [](const std::string& line) {
            // Each answer is flushed with its newline, so the reading side gets it as soon as it
            // is written.
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        },
        std::move(quit));
    // The callbacks hold only a weak pointer: a line posted after the console is destroyed is
    // dropped.
    std::weak_ptr<AutomationConsole> weak = console;
    console->reader_ = std::make_unique<LineReader>(
        STDIN_FILENO, AutomationCommand::kMaxLineBytes,
        [weak](std::string line) {
            RunLoop::main().post([weak, line = std::move(line)]() mutable {
                if (auto alive = weak.lock()) alive->receive(std::move(line));
            });
        },
        [weak] {
            // End of input ends the session as quit does.
            RunLoop::main().post([weak] {
                if (auto alive = weak.lock()) alive->receive("quit");
            });
        });
    return console;
}

void AutomationConsole::receive(std::string line) {
    // After quit, further lines are ignored, including the quit that end of input posts.
    if (quitting_) return;
    pending_.push_back(std::move(line));
    // While a command runs, the line waits; finish picks it up.
    if (!busy_) processNext();
}

void AutomationConsole::processNext() {
    // Parse errors are answered at once without setting busy_. A command's done may run before
    // execute returns; finish then drains the queue itself, and this loop sees the updated flags
    // when control comes back.
    while (!busy_ && !quitting_ && !pending_.empty()) {
        std::string line = std::move(pending_.front());
        pending_.pop_front();
        std::string error;
        auto command = AutomationCommand::parse(line, error);
        if (!command) {
            writeLine_(answerLine(failure(error)));
            continue;
        }
        // Set before execute, so an answer given at once can clear it again through finish.
        busy_ = true;
        // weak_from_this needs the console to be owned by a shared_ptr, which
        // startOnStandardStreams ensures.
        std::weak_ptr<AutomationConsole> weak = weak_from_this();
        execute(*command, [weak](Json answer) {
            if (auto alive = weak.lock()) alive->finish(std::move(answer));
        });
    }
}

void AutomationConsole::finish(Json answer) {
    busy_ = false;
    writeLine_(answerLine(answer));
    processNext();
}

void AutomationConsole::execute(const AutomationCommand& command, std::function<void(Json)> done) {
    using Kind = AutomationCommand::Kind;
    if (command.kind == Kind::Wait) {
        // The answer comes only when the timer fires. busy_ stays set until then, so later lines
        // wait behind the wait.
        waitTimer_ = RunLoop::main().after(command.seconds, [done] { done({{"ok", true}}); });
        return;
    }
    if (command.kind == Kind::Quit) {
        // Quit answers directly and never calls done, so busy_ and quitting_ together stop any
        // further processing.
        quitting_ = true;
        pending_.clear();
        writeLine_(answerLine({{"ok", true}}));
        if (quit_) quit_();
        return;
    }
    // Every other command is performed and answered at once.
    done(AutomationDriver::perform(command));
}

}  // namespace kit
