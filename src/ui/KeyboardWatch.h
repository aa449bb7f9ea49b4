#pragma once

#include "kit/foundation/Json.h"
#include "kit/foundation/Observation.h"

#include <functional>

// What a screen does when the keyboard comes and goes, while the screen is shown: it starts
// watching as it appears and stops as it leaves, so a screen under another never moves for a
// keyboard raised above it.
class KeyboardWatch {
public:
    // Gets the keyboard's announcement ({"frame": {...}, "duration": seconds}).
    using WillShow = std::function<void(const kit::Json& keyboard)>;
    using WillHide = std::function<void()>;

    // Replaces what was watched before; an empty callback leaves that event unwatched.
    void start(WillShow willShow, WillHide willHide);
    void stop();

private:
    kit::Observation shows_;
    kit::Observation hides_;
};
