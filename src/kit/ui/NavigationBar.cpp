/*
 * Bars copy the shared appearance when they are made, so later changes to it reach only new bars.
 */
#include "kit/ui/NavigationBar.h"

namespace kit {

NavigationBar::Appearance& NavigationBar::appearance() {
    static Appearance shared;
    return shared;
}

NavigationBar::NavigationBar(Rect frame)
    : View(frame), titleLabel_(Label::create()), backgroundImage_(appearance().backgroundImage) {
    setBackgroundColor(Color::rgb(247, 247, 247));
    titleLabel_->setFont(appearance().titleFont);
    titleLabel_->setTextColor(appearance().titleColor);
    titleLabel_->setTextAlignment(TextAlignment::Center);
    addSubview(titleLabel_);
    layoutSubviews();
}

// The title sits 20 points down, beneath the status bar, with 60 points clear on each side; a
// 320-wide bar gives it 200.
void NavigationBar::layoutSubviews() { titleLabel_->setFrame({60, 20, std::max(0.0, frame().width - 120), 44}); }

}  // namespace kit
