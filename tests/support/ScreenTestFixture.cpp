/*
 * Builds, for each test, a key window whose root is a five-tab controller of hidden-bar navigation
 * stacks, on top of the request fixture's setup, and removes it in TearDown after letting pending
 * timers run. The helpers push screens onto a tab's stack, move the manual clock with advance
 * (which also drains), and inspect what the window holds: open dialogs, texts that leak raw
 * values, and controls the automation console cannot name. SetUp must run before any helper, since
 * every helper goes through window or tabs.
 */
#include "ScreenTestFixture.h"

#include "kit/automation/AutomationDriver.h"
#include "kit/automation/Dump.h"
#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/automation/Sight.h"
#include "kit/foundation/Clock.h"
#include "kit/ui/Application.h"
#include "kit/ui/Keyboard.h"
#include "ui/CustomDialogView.h"
#include "ui/ShopTab.h"

#include <regex>

void ScreenTestFixture::SetUp() {
    // The request fixture is set up before the shell exists and torn down only after the shell is
    // released, so its state lasts longer than any screen.
    RequestTestFixture::SetUp();
    window = kit::Window::create();
    tabs = kit::TabBarController::create();
    std::vector<std::shared_ptr<kit::ViewController>> stacks;
    // There are five stacks, one for each entry of the name list below, and stack(tab) indexes
    // them by position, so tab 4 is the user centre's stack.
    for (int i = 0; i < 5; ++i) {
        // Screens draw their own header in place of the platform's bar.
        auto stack = kit::NavigationController::create(std::make_shared<kit::ViewController>());
        stack->setNavigationBarHidden(true);
        stacks.push_back(stack);
    }
    tabs->setViewControllers(stacks);
    // Named in the order of the client's tab shell, so that a screen finds its tabs as it does there.
    std::vector<std::string> names;
    for (ShopTab tab :
         {ShopTab::home, ShopTab::allProducts, ShopTab::latestAnnounced, ShopTab::cart, ShopTab::userCenter})
        names.emplace_back(tabName(tab));
    tabs->setTabNames(std::move(names));
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
}

void ScreenTestFixture::TearDown() {
    // Runs five seconds of the manual clock first, so timers and animations the test left pending
    // fire while the window still exists.
    advance(5);
    window.reset();
    tabs.reset();
    kit::Application::shared().reset();
    RequestTestFixture::TearDown();
}

std::shared_ptr<kit::NavigationController> ScreenTestFixture::stack(int tab) const {
    // at() throws std::out_of_range for a tab outside 0 to 4; the static cast works because SetUp
    // put only NavigationControllers in the list.
    return std::static_pointer_cast<kit::NavigationController>(tabs->viewControllers().at(static_cast<size_t>(tab)));
}

void ScreenTestFixture::push(const std::shared_ptr<kit::ViewController>& screen, int tab) {
    // The tab is selected before the animated push, and one second is advanced afterwards so the
    // push has settled before the test looks.
    tabs->setSelectedIndex(tab);
    stack(tab)->pushViewController(screen, true);
    advance(1);
}

kit::Json ScreenTestFixture::console(const std::string& line) {
    std::string error;
    // When parsing fails, the test records a non-fatal failure with the parser's message and gets
    // an empty Json instead of stopping.
    auto command = kit::AutomationCommand::parse(line, error);
    EXPECT_TRUE(command) << line << ": " << error;
    return command ? kit::AutomationDriver::perform(*command) : kit::Json();
}

std::vector<std::string> ScreenTestFixture::namelessControls() const {
    std::vector<std::string> nameless;
    for (const auto& view : kit::test::Sight(*window).namelessControls())
        nameless.push_back(kit::test::describe(*view));
    return nameless;
}

std::vector<std::shared_ptr<CustomDialogView>> ScreenTestFixture::openDialogs() const {
    std::vector<std::shared_ptr<CustomDialogView>> open;
    // Only the window's direct subviews are searched, and answered dialogs that are still fading
    // out are skipped.
    for (const auto& view : window->subviews()) {
        auto dialog = std::dynamic_pointer_cast<CustomDialogView>(view);
        if (dialog && !dialog->isAnswered()) open.push_back(dialog);
    }
    return open;
}

std::string ScreenTestFixture::dialogMessage() const {
    const auto dialogs = openDialogs();
    EXPECT_EQ(dialogs.size(), 1u);
    // EXPECT rather than ASSERT lets the method still return a value; with zero dialogs or
    // several, it returns "".
    return dialogs.size() == 1 ? dialogs.front()->message() : "";
}

void ScreenTestFixture::answerDialog(const std::string& button) {
    const auto dialogs = openDialogs();
    // ASSERT returns from this void method at once when there is not exactly one open dialog.
    ASSERT_EQ(dialogs.size(), 1u);
    // Advances one animation duration before the tap, so any animation on the dialog has ended,
    // and another one after it, so the closing fade ends and the dialog is no longer open.
    advance(CustomDialogView::animationDuration);
    ASSERT_TRUE(kit::test::tapText(dialogs.front()->contentView(), button)) << button;
    advance(CustomDialogView::animationDuration);
}

std::vector<std::string> ScreenTestFixture::rawTextsShown() const {
    // Matches "(null)", "<null>", any bracket or brace, nan or inf as whole words, and exponent
    // forms such as "1e+05" (digit 1, e, +, digit 0); icase also catches "NaN" and "INF".
    static const std::regex raw(R"(\(null\)|<null>|[\[\]{}]|\bnan\b|\binf\b|\d[eE][+-]?\d)", std::regex::icase);
    std::vector<std::string> found;
    // Every view in the window is checked through shownText, and a match reports the view's whole
    // text once.
    for (const auto& view : kit::test::findAll(window, [](const kit::View&) { return true; })) {
        std::string text = kit::test::shownText(*view);
        if (std::regex_search(text, raw)) found.push_back(text);
    }
    return found;
}

void ScreenTestFixture::advance(double seconds) {
    // The clock moves first and drain runs after it, so timers due by the new time fire in this
    // call.
    kit::Clock::advance(seconds);
    drain();
}

kit::HttpResponse ScreenTestFixture::answer(int status, std::string contentType, std::string body) {
    kit::HttpResponse response;
    response.status = status;
    response.contentType = std::move(contentType);
    response.body = std::move(body);
    return response;
}

// Only error is set; status, body and content type keep HttpResponse's defaults.
kit::HttpResponse ScreenTestFixture::failure(std::string error) {
    kit::HttpResponse response;
    response.error = std::move(error);
    return response;
}
