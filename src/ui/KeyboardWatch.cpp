#include "ui/KeyboardWatch.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Keyboard.h"

void KeyboardWatch::start(WillShow willShow, WillHide willHide) {
    stop();
    auto& center = kit::NotificationCenter::defaultCenter();
    if (willShow) shows_ = center.observe(kit::Keyboard::willShowNotification, std::move(willShow));
    if (willHide)
        hides_ = center.observe(kit::Keyboard::willHideNotification,
                                [willHide = std::move(willHide)](const kit::Json&) { willHide(); });
}

void KeyboardWatch::stop() {
    shows_.reset();
    hides_.reset();
}
