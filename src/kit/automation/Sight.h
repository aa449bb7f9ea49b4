#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/Geometry.h"
#include "kit/ui/View.h"

namespace kit {
class Window;
}

namespace kit::test {

// What a person sees of a window at one moment, and where a finger reaches. A view is seen when
// it is shown (a view still fading out is, until it is gone), lies on screen (not cut away by a
// clipping ancestor) above the keyboard, and no opaque view drawn after it covers all of it
// (the first-launch guide hides the tabs under it; a dialog's translucent dimming layer hides
// nothing, its card does). A finger reaches a seen view where nothing else takes the touch: a
// dialog's dimming layer, or a view fading out over it, keeps it from the finger. Taken once per
// command: later changes need a new Sight.
class Sight {
public:
    explicit Sight(Window& window);

    bool sees(const View& view) const;
    // The part of the screen where the view is seen (empty when it is not).
    Rect seenRect(const View& view) const;
    // Every view seen that `match` accepts, in drawing order (front-most last).
    std::vector<std::shared_ptr<View>> all(const std::function<bool(const View&)>& match) const;
    // Every view on screen that `match` accepts, seen or covered, in drawing order.
    std::vector<std::shared_ptr<View>> onScreen(const std::function<bool(const View&)>& match) const;
    // The controls seen that a script has no name for: no automation identifier and no text
    // shown inside them to tap them by. Every screen names its picture-only controls.
    std::vector<std::shared_ptr<View>> namelessControls() const;

    // Where a finger taps a view: the middle of its seen part, else the first point of it that
    // the finger reaches, one where no control inside it takes the touch first when there is
    // one. `obstacle` says why a tap there is refused ("" when it is not): the view is covered
    // (by the keyboard or by what), fading out, or disabled (itself, or a button or field holding
    // it). A finger reaches the view only with a point and no obstacle.
    struct Touch {
        std::optional<Point> point;  // none when the finger reaches the view nowhere
        std::string obstacle;
    };
    Touch touch(const View& view) const;
    // Why a finger at `point` does not reach `view` ("" when it does).
    std::string coverAt(const View& view, Point point) const;

private:
    struct Seen {
        std::shared_ptr<View> view;
        Rect rect;    // on screen, clipped by its ancestors and cut above the keyboard
        bool covers;  // opaque all over that rect
        bool fading;  // on its way out: still drawn, taking no touches
    };
    void collect(const std::shared_ptr<View>& view, bool fading);
    std::optional<size_t> indexOf(const View& view) const;
    bool isSeen(size_t index) const;
    // The opaque view drawn after view `index` that covers all of it, if any.
    const Seen* coverOf(size_t index) const;
    // Why a tap on `view` at `point` does nothing ("" when something there will use it).
    std::string disabledAt(const View& view, Point point) const;
    // Whether a touch at `point` reaches the view with no other control inside it taking it first.
    bool landsOnItself(const View& view, Point point) const;

    std::shared_ptr<Window> window_;
    Rect keyboard_;            // while a field of this window is edited
    std::vector<Seen> views_;  // drawing order
};

// The identifier the automation console knows a control by: the one it was given, else for a
// button the name of its picture (or its title, or its background picture), for an image view
// that takes taps its picture, for a text field its placeholder.
std::string automationIdentifier(const View& view);
// Whether a person can tap the view as a control: a button, a text field, a tab item, a list's
// cell or a view with a tap recogniser, inside views that all take touches (a button in a row
// that refuses them is only a picture).
bool isControl(const View& view);

}  // namespace kit::test
