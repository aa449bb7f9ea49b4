/*
 * Tests kit::weakAction, which turns a member function or a lambda, together with a target held
 * weakly and optional bound values, into a callable that runs only while the target, and every
 * weak pointer bound with it, still lives. Screen writes each call into `calls` as text, so both
 * the order and the arguments can be compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/ui/Button.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/WeakAction.h"

namespace {

// A screen that writes what its members were called with.
class Screen : public kit::ViewController {
public:
    // Filled in call order, so one vector comparison checks both which members ran and with what.
    std::vector<std::string> calls;

    void tapped() { calls.push_back("tapped"); }
    void answered(const std::string& answer) { calls.push_back("answered " + answer); }
    void pageArrived(int page, const std::string& answer) {
        calls.push_back("page " + std::to_string(page) + " " + answer);
    }
};

TEST(WeakActionTest, CallsTheMemberWithBoundValuesBeforeTheCallersArguments) {
    auto screen = std::make_shared<Screen>();
    auto weak = screen->weakAs<Screen>();
    kit::Button button;

    // The callable takes the button but drops it, because tapped() has no parameters: extra
    // trailing arguments of the caller are ignored.
    std::function<void(kit::Button&)> tap = kit::weakAction(weak, &Screen::tapped);  // the button is not wanted
    std::function<void()> tick = kit::weakAction(weak, &Screen::tapped);
    std::function<void(const std::string&)> answer = kit::weakAction(weak, &Screen::answered);
    // The bound 2 is passed before the caller's string, giving "page 2 b".
    std::function<void(const std::string&)> page = kit::weakAction(weak, &Screen::pageArrived, 2);
    // A lambda receives the target as its first argument, by reference.
    std::function<void(const std::string&)> lambda =
        kit::weakAction(weak, [](Screen& self, const std::string& text) { self.calls.push_back("lambda " + text); });
    tap(button);
    tick();
    answer("a");
    page("b");
    lambda("c");

    EXPECT_EQ(screen->calls, (std::vector<std::string>{"tapped", "tapped", "answered a", "page 2 b", "lambda c"}));
}

TEST(WeakActionTest, RunsOnlyWhileTheTargetAndEveryBoundWeakPointerLiveAndKeepsNoneAlive) {
    auto screen = std::make_shared<Screen>();
    auto field = std::make_shared<kit::Button>();
    std::weak_ptr<Screen> watch = screen;
    std::vector<std::string> ran;
    // The bound weak_ptr is locked at each call and passed as a Button reference, followed by the
    // bound string.
    auto withField = kit::weakAction(
        screen,
        [&ran](Screen&, kit::Button& button, const std::string& text) {
            ran.push_back(std::string(button.kind()) + text);
        },
        std::weak_ptr<kit::Button>(field), std::string(" bound"));
    auto plain = kit::weakAction(screen, [&ran](Screen&) { ran.push_back("plain"); });
    withField();
    plain();
    field.reset();
    // The lock of the bound field fails, so the lambda does not run and nothing is recorded.
    withField();  // its field is gone
    screen.reset();
    // The expired weak pointer shows that neither callable held a strong reference to the screen.
    EXPECT_TRUE(watch.expired());
    plain();  // its screen is gone
    EXPECT_EQ(ran, (std::vector<std::string>{"Button bound", "plain"}));
}

}  // namespace
