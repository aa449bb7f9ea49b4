/*
 * Launches the application in this process against the sandbox_ member, after pointing the API
 * host, data directory and stored settings at that sandbox and the fresh data directory. These
 * must be set before launch() reads them. settle() is how time passes: it runs the main loop in
 * quarter-second steps and closes the notice after each one. Failures are kept in error_.
 */
#include "ShopOnScreen.h"

#include "app/AppDelegate.h"
#include "kit/automation/Find.h"
#include "kit/automation/Interact.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Application.h"
#include "kit/ui/TabBarController.h"
#include "net/ServerHosts.h"

namespace {

// The button that closes the shop's start-up notice.
constexpr const char* kCloseNotice = "知道了";

}  // namespace

ShopOnScreen::ShopOnScreen() {
    // sandbox_ is built before this body runs, and an empty base URL shows that it failed.
    if (sandbox_.baseUrl().empty()) {
        error_ = "the sandbox shop did not start";
        return;
    }
    kit::setLogSink([](std::string_view) {});
    ServerHosts::setApiHost(sandbox_.baseUrl());
    kit::Paths::setDataDirectory(dataDirectory_.path);
    kit::UserDefaults::standard().open(dataDirectory_.path);
    auto& application = kit::Application::shared();
    application.setDelegate(std::make_shared<AppDelegate>());
    application.launch();
    settle(2);
    if (!window()) error_ = "the application showed no window";
}

// Stored settings are written out before the members are destroyed.
ShopOnScreen::~ShopOnScreen() { kit::UserDefaults::standard().synchronize(); }

std::shared_ptr<kit::Window> ShopOnScreen::window() const { return kit::Application::shared().keyWindow(); }

void ShopOnScreen::settle(double seconds) {
    auto& loop = kit::RunLoop::main();
    // Whole steps only: 2 seconds runs eight, and 0.3 runs two, at 0 and 0.25.
    for (double waited = 0; waited < seconds; waited += 0.25) {
        loop.runFor(0.25);
        // Tapping after every step also closes a notice that appears late.
        if (auto shown = window()) kit::test::tapText(shown, kCloseNotice);
    }
}

void ShopOnScreen::showTab(int index) {
    auto shown = window();
    // A missing window and a root that is not a TabBarController both leave tabs null.
    auto tabs = shown ? std::dynamic_pointer_cast<kit::TabBarController>(shown->rootViewController()) : nullptr;
    if (!tabs) {
        error_ = "the window shows no tabs";
        return;
    }
    tabs->setSelectedIndex(index);
    settle(2);
}
