#pragma once

#include <memory>
#include <string>

#include "kit/ui/Window.h"
#include "support/SandboxProcess.h"
#include "support/SeenGuideDirectory.h"

// The client as a person starts it, inside the benchmark's process: the sandbox shop runs as its
// own program, the application launches against it in a fresh data directory that has seen the
// first-launch guide, and start-up dialogs are closed as a person would close them.
class ShopOnScreen {
public:
    ShopOnScreen();
    ~ShopOnScreen();
    ShopOnScreen(const ShopOnScreen&) = delete;
    ShopOnScreen& operator=(const ShopOnScreen&) = delete;

    // False (with the reason in error()) when the shop or the home screen did not come up.
    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    std::shared_ptr<kit::Window> window() const;
    // Selects tab `index` and lets its first answers and pictures arrive.
    void showTab(int index);
    // Runs the main loop for `seconds` of real time, closing dialogs that show up.
    void settle(double seconds);

private:
    SandboxProcess sandbox_;
    SeenGuideDirectory dataDirectory_;
    std::string error_;
};
