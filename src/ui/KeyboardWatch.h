#pragma once

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"
#include "kit/ui/ViewController.h"

#include <functional>
#include <memory>

// What a screen does when the keyboard comes and goes: told only while the screen is shown
// (from its viewWillAppear to its viewWillDisappear), so a screen under another never moves for
// a keyboard raised above it. The screen keeps the watch; it ends with it.
class KeyboardWatch {
public:
    // Gets the keyboard's announcement ({"frame": {...}, "duration": seconds}).
    using WillShow = std::function<void(const kit::Json& keyboard)>;
    using WillHide = std::function<void()>;

    // An empty callback leaves that event unwatched.
    void follow(const std::shared_ptr<kit::ViewController>& screen, WillShow willShow, WillHide willHide);

private:
    kit::Observation shows_;
    kit::Observation hides_;
};
