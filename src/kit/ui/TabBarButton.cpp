/*
 * Reports each tap with the button's index, keeping itself alive during the callback, and always
 * claims the tap.
 */
#include "kit/ui/TabBarButton.h"

namespace kit {

TabBarButton::TabBarButton(int index, Rect frame) : View(frame), index_(index) {}

bool TabBarButton::handleTap(Point) {
    auto keep = shared_from_this();
    if (onTap) onTap(index_);
    return true;
}

}  // namespace kit
