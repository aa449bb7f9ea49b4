/*
 * Registers keyboard observers whose handles are stored in shows_ and hides_, so their lifetime is
 * bound to the watch. Each callback first checks that the screen still exists and is visible
 * before passing the event on.
 */
#include "ui/KeyboardWatch.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Keyboard.h"

void KeyboardWatch::follow(const std::shared_ptr<kit::ViewController>& screen, WillShow willShow, WillHide willHide) {
    auto& center = kit::NotificationCenter::defaultCenter();
    // A weak reference keeps the observers from holding the screen alive.
    const std::weak_ptr<kit::ViewController> shown = screen;
    if (willShow)
        shows_ = center.observe(kit::Keyboard::willShowNotification,
                                [shown, willShow = std::move(willShow)](const kit::Json& keyboard) {
                                    if (auto screen = shown.lock(); screen && screen->isVisible()) willShow(keyboard);
                                });
    if (willHide)
        hides_ = center.observe(kit::Keyboard::willHideNotification,
                                [shown, willHide = std::move(willHide)](const kit::Json&) {
                                    if (auto screen = shown.lock(); screen && screen->isVisible()) willHide();
                                });
}
