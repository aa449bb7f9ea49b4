#pragma once

#include "kit/automation/AutomationCommand.h"
#include "kit/foundation/Json.h"

namespace kit {

// Carries out the automation commands that act at once, on the application's key window as a
// person would: taps land on the screen where the text is shown (only what a person sees counts),
// typing goes to the first responder, scrolling moves the content of the list under the screen's
// middle as the wheel does, pulling drags it down, back taps the top screen's back control. Answers
// {"ok": true, ...} or {"ok": false, "error": ...}; a refused command changes nothing.
class AutomationDriver {
public:
    static Json perform(const AutomationCommand& command);
};

}  // namespace kit
