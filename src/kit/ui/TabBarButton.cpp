#include "kit/ui/TabBarButton.h"

namespace kit {

TabBarButton::TabBarButton(int index, Rect frame) : View(frame), index_(index) {}

void TabBarButton::setBadgeValue(std::string badge) {
    badge_ = std::move(badge);
    setNeedsDisplay();
}

void TabBarButton::setSelected(bool selected) {
    selected_ = selected;
    setNeedsDisplay();
}

bool TabBarButton::handleTap(Point) {
    auto keep = shared_from_this();
    if (onTap) onTap(index_);
    return true;
}

}  // namespace kit
