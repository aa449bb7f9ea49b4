/*
 * Resolves each part of a button's look for its current state, falling back to the normal state,
 * and handles taps and sizing.
 */
#include "kit/ui/Button.h"

#include "kit/ui/TextLayout.h"

namespace kit {

// The normal state's title colour is set so that every state without its own colour falls back to
// white.
Button::Button(Rect frame) : View(frame) { look(State::Normal).titleColor = Color::white(); }

std::shared_ptr<Button> Button::create(Rect frame, std::string title) {
    auto button = std::make_shared<Button>(frame);
    if (!title.empty()) button->setTitle(std::move(title));
    return button;
}

std::string Button::title(State s) const {
    if (auto& t = look(s).title) return *t;
    return look(State::Normal).title.value_or("");
}

Color Button::titleColor(State s) const {
    if (auto& c = look(s).titleColor) return *c;
    return look(State::Normal).titleColor.value_or(Color::white());
}

std::string Button::image(State s) const {
    if (auto& i = look(s).image) return *i;
    return look(State::Normal).image.value_or("");
}

std::string Button::backgroundImage(State s) const {
    if (auto& i = look(s).backgroundImage) return *i;
    return look(State::Normal).backgroundImage.value_or("");
}

Button::State Button::state() const {
    // Disabled outranks highlighted, which outranks selected.
    if (!enabled_) return State::Disabled;
    if (highlighted_) return State::Highlighted;
    if (selected_) return State::Selected;
    return State::Normal;
}

bool Button::handleTap(Point local) {
    if (!enabled_) return true;  // a disabled button swallows the touch
    if (onTap) {
        // The button is held alive and the action copied, so the action may release the button or
        // reassign onTap while it runs.
        auto keep = shared_from_this();
        auto action = onTap;  // the action may replace itself
        action(*this);
        return true;
    }
    // With no action the touch is passed to View's handling, but the button still reports it as
    // taken.
    View::handleTap(local);
    return true;  // a button takes the touch even without an action
}

Size Button::sizeThatFits(Size) const {
    std::string t = currentTitle();
    // Without a title the current frame size is kept.
    if (t.empty()) return frame().size();
    TextLayout::Style style;
    style.font = titleFont_;
    Size s = TextLayout(t, nullptr, style, 0).size();
    // Adds 4 points on each side across and 6 above and below: 40 × 18 of text gives 48 × 30.
    return {s.width + 8, s.height + 12};
}

}  // namespace kit
