/*
 * Keeps the indicator's visibility in step with its animating flag and style; a stopped indicator
 * is hidden whenever hidesWhenStopped is set.
 */
#include "kit/ui/ActivityIndicator.h"

namespace kit {

ActivityIndicator::ActivityIndicator(Rect frame) : View(frame) { setHidden(true); }

std::shared_ptr<ActivityIndicator> ActivityIndicator::create(Style style) {
    // WhiteLarge gets a 37-point square, White and Gray a 20-point one.
    double side = style == Style::WhiteLarge ? 37 : 20;
    auto view = std::make_shared<ActivityIndicator>(Rect{0, 0, side, side});
    view->setStyle(style);
    return view;
}

void ActivityIndicator::setStyle(Style style) {
    style_ = style;
    color_ = style == Style::Gray ? Color::gray() : Color::white();
    setNeedsDisplay();
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // While animating the indicator stays shown, so the new setting only takes effect at the next
    // stop; when already stopped, turning it off shows the indicator at once.
    if (!animating_) setHidden(hides);
}

void ActivityIndicator::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicator::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

}  // namespace kit
