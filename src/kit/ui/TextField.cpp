/*
 * A one-line input whose return key runs shouldReturn; resignOnReturn fills that hook with an
 * action followed by resigning first responder, holding the field only weakly.
 */
#include "kit/ui/TextField.h"

#include "kit/ui/WeakAction.h"

namespace kit {

TextField::TextField(Rect frame) : TextInput(frame) {}

std::shared_ptr<TextField> TextField::create(Rect frame) { return std::make_shared<TextField>(frame); }

void TextField::pressReturn() {
    // Holds the field alive while the hook runs, since the hook may drop its last owner.
    auto keep = weak_from_this().lock();
    if (shouldReturn) shouldReturn();
}

void TextField::resignOnReturn(std::function<void()> action) {
    shouldReturn = [action = std::move(action),
                    resign = weakAction(weakAs<TextField>(), &TextField::resignFirstResponder)] {
        if (action) action();
        resign();
        return true;
    };
}

}  // namespace kit
