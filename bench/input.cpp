// The automation console's `erase` and `type` on a long field against a short one: each command
// should cost what it erases or types, whatever the field holds. A field of 20,000 accented
// letters (a letter and a combining accent each) is set up, and the same command is run on it and
// on a field of 100 of them, in a one-line field and in a multi-line view. Printed: the process's
// CPU time per command for each and their ratio (1 is the aim; the old console took 27 s to erase
// the long field, each key splitting the whole text again).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "kit/automation/AutomationCommand.h"
#include "kit/automation/AutomationDriver.h"
#include "kit/ui/Application.h"
#include "kit/ui/TextField.h"
#include "kit/ui/TextView.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "support/ProcessCpu.h"

namespace {

constexpr int kShortLetters = 100;
constexpr int kLongLetters = 20'000;
constexpr int kRounds = 5;

std::string accentedLetters(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "e\u0301";
    return text;
}

// Whether the console did what the line asks.
bool runCommand(const std::string& line) {
    std::string error;
    const auto command = kit::AutomationCommand::parse(line, error);
    return command && kit::AutomationDriver::perform(*command)["ok"] == true;
}

enum class Input { Field, View };

// A window showing one focused input: a one-line field or a multi-line view.
class FocusedInput {
public:
    explicit FocusedInput(Input kind) {
        const kit::Rect frame{20, 80, 335, 200};
        if (kind == Input::Field)
            input_ = kit::TextField::create(frame);
        else
            input_ = kit::TextView::create(frame);
        auto screen = std::make_shared<kit::ViewController>();
        screen->view()->addSubview(input_);
        window_->setRootViewController(screen);
        window_->makeKeyAndVisible();
        input_->becomeFirstResponder();
    }
    ~FocusedInput() {
        input_->resignFirstResponder();
        kit::Application::shared().reset();
    }

    // The least CPU time `line` takes, over a few rounds, on a field that holds `letters`; none
    // when the console refuses it or it changes nothing.
    std::optional<double> secondsFor(const std::string& line, int letters) {
        double least = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            input_->setText(accentedLetters(letters));
            const double start = processCpuSeconds();
            if (!runCommand(line)) return std::nullopt;
            least = std::min(least, processCpuSeconds() - start);
            if (input_->text().size() == 2 * static_cast<size_t>(letters)) return std::nullopt;
        }
        return least;
    }

private:
    std::shared_ptr<kit::Window> window_ = kit::Window::create();
    std::shared_ptr<kit::TextInput> input_;
};

void consoleCommand(benchmark::State& state, Input kind, const std::string& line) {
    FocusedInput field(kind);
    std::optional<double> shortField, longField;
    for (auto _ : state) {
        shortField = field.secondsFor(line, kShortLetters);
        longField = field.secondsFor(line, kLongLetters);
    }
    if (!shortField || !longField) return state.SkipWithError("the console did not do it");
    state.counters["short_ms"] = *shortField * 1000;
    state.counters["long_ms"] = *longField * 1000;
    state.counters["ratio"] = *longField / std::max(*shortField, 1e-6);
}

}  // namespace

BENCHMARK_CAPTURE(consoleCommand, field_erase_100, Input::Field, "erase 100")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(consoleCommand, field_type_100, Input::Field, "type " + accentedLetters(100))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(consoleCommand, view_erase_100, Input::View, "erase 100")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(consoleCommand, view_type_100, Input::View, "type " + accentedLetters(100))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
