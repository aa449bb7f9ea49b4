#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/Geometry.h"
#include "kit/ui/View.h"

namespace kit {
class Window;
}

namespace kit::test {

// What a person sees of a window at one moment: a view is seen when it is shown, lies on screen
// (not cut away by a clipping ancestor) and no opaque view drawn after it covers all of it (the
// first-launch guide hides the tabs under it; a dialog's translucent dimming layer hides
// nothing, its card does). Taken once per command: later changes need a new Sight.
class Sight {
public:
    explicit Sight(Window& window);

    bool sees(const View& view) const;
    // The part of the screen where the view is seen (empty when it is not).
    Rect seenRect(const View& view) const;
    // Every view seen that `match` accepts, in drawing order (front-most last).
    std::vector<std::shared_ptr<View>> all(const std::function<bool(const View&)>& match) const;
    // The controls seen that a script has no name for: no automation identifier and no text
    // shown inside them to tap them by. Every screen names its picture-only controls.
    std::vector<std::shared_ptr<View>> namelessControls() const;

private:
    struct Seen {
        std::shared_ptr<View> view;
        Rect rect;    // on screen, clipped by its ancestors
        bool covers;  // opaque all over that rect
    };
    bool covered(size_t index) const;

    std::vector<Seen> views_;  // drawing order
};

// The identifier the automation console knows a control by: the one it was given, else for a
// button the name of its picture (or its background picture, or its title), for an image view
// that takes taps its picture, for a text field its placeholder.
std::string automationIdentifier(const View& view);
// Whether a person can tap the view as a control: a button, a text field, a tab item, a list's
// cell or a view with a tap recogniser, inside views that all take touches (a button in a row
// that refuses them is only a picture).
bool isControl(const View& view);

}  // namespace kit::test
